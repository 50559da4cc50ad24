/*
 * Loads short texts for the picture frames of each level from numbered TOML files and hands out
 * one by level and frame. load clears the table and passes the files that exist to load_file,
 * which checks each [[level]] table and stores it under its number. Problems are appended to the
 * caller's list and do not stop the other files. note then answers from the table, with null for
 * whatever was not stored.
 */
#include "content/picture_notes.h"

#include <toml++/toml.h>
#include <cmath>
#include <cstdio>

#include "runtime/asset_source.h"
#include "runtime/toml_file.h"
#include "runtime/utf8.h"

namespace content {

namespace {

// Fixes which levels belong to which file. It stands apart from the layout that sets the size of
// the level blocks, so a change there does not move the notes.
constexpr int levels_a_file = 5;

std::string at(const std::string& file, int line) {
    return file + ":" + std::to_string(line > 0 ? line : 1) + ": ";
}

int line_of(const toml::node& node) {
    return int(node.source().begin.line);
}

}  // namespace

std::string PictureNotes::file_name(int file) {
    char name[32];
    std::snprintf(name, sizeof name, "pictures_%02d.toml", file);
    return name;
}

// Nothing is returned, so a caller sees trouble only by the growth of problems. A file that does
// not exist is skipped without a message.
void PictureNotes::load(const rt::AssetSource& assets, std::string_view folder,
                        std::vector<std::string>& problems) {
    table_ = {};
    const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    for (int file = 1; file <= file_count; ++file) {
        const std::string path = prefix + file_name(file);
        if (assets.exists(path)) load_file(assets, path, file, problems);
    }
}

void PictureNotes::load_file(const rt::AssetSource& assets, const std::string& file, int number,
                             std::vector<std::string>& problems) {
    const std::string path = assets.where(file);
    const auto doc = rt::read_toml_file(assets, file, problems);
    if (!doc) return;
    // File 2 gives first = 10 - 4 = 6 and last = 10.
    const int first = number * levels_a_file - (levels_a_file - 1);
    const int last = number * levels_a_file;
    for (auto&& [key, node] : *doc)
        if (key.str() != "level")
            problems.push_back(at(path, int(key.source().begin.line)) + "unknown key \"" +
                               std::string(key.str()) + "\": the file holds only [[level]] tables");
    const toml::node* levels = doc->get("level");
    if (!levels) return;
    const toml::array* array = levels->as_array();
    if (!array || !array->is_array_of_tables()) {
        problems.push_back(at(path, line_of(*levels)) +
                           "\"level\" must be a list of tables: start each level with [[level]]");
        return;
    }
    int previous = 0;
    for (const toml::node& element : *array) {
        const toml::table& table = *element.as_table();
        LevelNotes entry;
        entry.file = path;
        entry.line = line_of(table);
        for (auto&& [name_key, node] : table) {
            const std::string name(name_key.str());
            const int line = int(name_key.source().begin.line);
            if (name == "number") {
                const auto n = node.value_exact<int64_t>();
                // A level outside the range of this file is refused, not just reported, and
                // entry.number stays 0. Two files can therefore not supply the same level.
                if (!n || *n < first || *n > last)
                    problems.push_back(at(path, line) + "number must be a level from " +
                                       std::to_string(first) + " to " + std::to_string(last) +
                                       ", the levels of " + file_name(number));
                else
                    entry.number = int(*n);
                continue;
            }
            // Stays -1 if the key matches no frame, which marks it as unknown.
            int frame = -1;
            for (int f = 0; f < frames; ++f)
                if (name == key(f)) frame = f;
            if (frame < 0) {
                problems.push_back(at(path, line) + "unknown key \"" + name +
                                   "\": a level holds number and p0 to p4");
                continue;
            }
            const auto* s = node.as_string();
            if (!s || !rt::valid_utf8(s->get())) {
                problems.push_back(at(path, line) + name +
                                   " must be a UTF-8 text in double quotes");
                continue;
            }
            entry.notes[size_t(frame)] = Note{s->get(), line};
        }
        // 0 is free to mean "no valid number" because the lowest first is 1. A refused number was
        // reported in the loop, so only an absent key is reported here.
        if (entry.number == 0) {
            if (!table.contains("number"))
                problems.push_back(at(path, entry.line) +
                                   "this [[level]] has no number: add number = N");
            continue;
        }
        const int n = entry.number;
        // A missing frame is reported but the entry is still stored; note returns null for that
        // frame alone.
        for (int f = 0; f < frames; ++f)
            if (!entry.notes[size_t(f)])
                problems.push_back(at(path, entry.line) + "level " + std::to_string(n) +
                                   " has no " + key(f) + ": add " + key(f) + " = \"...\"");
        if (n <= previous)
            problems.push_back(at(path, entry.line) + "level " + std::to_string(n) +
                               " stands after level " + std::to_string(previous) +
                               ": keep the levels in ascending order");
        previous = std::max(previous, n);
        // The first entry is kept and the later one dropped. Both stand in the same file, so the
        // line is enough to find the other.
        if (table_[size_t(n)]) {
            problems.push_back(at(path, entry.line) + "level " + std::to_string(n) +
                               " is given twice (also at line " +
                               std::to_string(table_[size_t(n)]->line) + "): keep one of them");
            continue;
        }
        table_[size_t(n)] = std::move(entry);
    }
}

const std::string* PictureNotes::note(double level, int frame) const {
    // The range test is written as a negation so that NaN, which fails any comparison, is turned
    // away too. The tests must come before the cast to an index; 2.5 is refused by the floor test.
    if (!(level >= 1 && level <= level_count) || level != std::floor(level) || frame < 0 ||
        frame >= frames)
        return nullptr;
    const auto& entry = table_[size_t(level)];
    if (!entry || !entry->notes[size_t(frame)]) return nullptr;
    // Points into the table, so it is valid only until the next load. An empty note gives a
    // pointer to an empty string, not null.
    return &entry->notes[size_t(frame)]->text;
}

}  // namespace content
