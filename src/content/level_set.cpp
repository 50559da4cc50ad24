/*
 * Reads the level texts, the answer key and the epilogue from TOML files into memory, and copies
 * one level's texts into the game state on request. The layout in levels.toml is taken first,
 * because the block sizes and iOS variants it gives decide which files are read and how their
 * records are checked; a bad layout ends the load at once. After that, problems are collected in
 * one error list while reading goes on, so a load that reports failure can still leave usable
 * records. Records and answers are indexed by level number, and slot 0 stays empty because 0
 * stands for "no level".
 */
#include "content/level_set.h"

#include <toml++/toml.h>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include "flow/level_number.h"
#include "runtime/asset_source.h"
#include "runtime/toml_file.h"
#include "runtime/utf8.h"

namespace content {

namespace {

// Builds the "file:line: " prefix of a message. A line of 0 or less becomes 1, so the prefix still
// names a line that exists in an editor's count.
std::string at(const std::string& file, int line) {
    return file + ":" + std::to_string(line > 0 ? line : 1) + ": ";
}

// For a key with a value this is the line where the value begins. Callers that want the line of
// the key itself ask key.source() instead.
int line_of(const toml::node& node) {
    return int(node.source().begin.line);
}

// The key that stands at the start of a line of a TOML text, or "".
std::string key_on_line(std::string_view line) {
    // Works on raw text, since it serves messages about a document that did not parse. Only a bare
    // key directly followed by "=" counts: o2 = "x" gives "o2", while [[level]], a comment, a
    // quoted key and a dotted key all give "".
    const size_t begin = line.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return "";
    size_t end = begin;
    while (end < line.size() &&
           (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_'))
        ++end;
    const size_t eq = line.find_first_not_of(" \t", end);
    if (end == begin || eq == std::string_view::npos || line[eq] != '=') return "";
    return std::string(line.substr(begin, end - begin));
}

// The views point into doc, so the result must not outlive it. Text that ends in a newline gives a
// last empty line: "a\n" becomes "a" and "". This keeps an error position just past the final
// newline within range for the callers.
std::vector<std::string_view> split_doc(std::string_view doc) {
    std::vector<std::string_view> lines;
    for (size_t start = 0; start <= doc.size();) {
        const size_t end = doc.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(doc.substr(start));
            break;
        }
        lines.push_back(doc.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Names what a broken line of a block belongs to, "level 3 field o2: ", so that a parse
// error points at the level as well as the line.
std::string block_context(std::string_view doc, int line) {
    // The line counts from 1 and the vector from 0, so the broken line is lines[line - 1]. A line
    // outside the text gives no context rather than a bad index.
    const auto lines = split_doc(doc);
    if (line < 1 || size_t(line) > lines.size()) return "";
    const auto number_at = [&](size_t i) -> std::string {
        if (key_on_line(lines[i]) != "number") return "";
        const std::string_view l = lines[i];
        // The search starts at "=", which key_on_line has already proved to be there. The first
        // run of digits is taken and the rest ignored, so number = 12 # new gives "12".
        const size_t digit = l.find_first_of("0123456789", l.find('='));
        if (digit == std::string_view::npos) return "";
        const size_t end = l.find_first_not_of("0123456789", digit);
        return std::string(
            l.substr(digit, end == std::string_view::npos ? l.size() - digit : end - digit));
    };
    const auto starts_level = [&](size_t i) {
        return lines[i].find("[[level]]") != std::string_view::npos;
    };
    std::string number;
    // Searches upward from the broken line itself and stops at the [[level]] that opens its table,
    // so the number of the level before is not picked up. The decrement in the condition makes the
    // first index line - 1.
    for (size_t i = size_t(line); i-- > 0 && number.empty();) {
        number = number_at(i);
        if (starts_level(i)) break;
    }
    for (size_t i = size_t(line); i < lines.size() && number.empty() && !starts_level(i); ++i)
        number = number_at(i);
    if (number.empty()) return "";
    const std::string key = key_on_line(lines[size_t(line) - 1]);
    return "level " + number + (key.empty() || key == "number" ? "" : " field " + key) + ": ";
}

// The counterpart of block_context for answers.toml, where the key is itself the level: a broken
// line that starts with 7 = gives "level 7 answer key: ". A key with anything but digits gives no
// context.
std::string answers_context(std::string_view doc, int line) {
    const auto lines = split_doc(doc);
    if (line < 1 || size_t(line) > lines.size()) return "";
    const std::string key = key_on_line(lines[size_t(line) - 1]);
    if (key.empty() || key.find_first_not_of("0123456789") != std::string::npos) return "";
    return "level " + key + " answer key: ";
}

// An exact match against field_name, so case matters and a suffix such as "_ios" must be cut off
// before the call.
std::optional<Field> field_named(std::string_view name) {
    for (Field f : all_fields)
        if (field_name(f) == name) return f;
    return std::nullopt;
}

// A string value, checked; nullopt with an error otherwise.
std::optional<std::string> string_value(const toml::node& node, const std::string& file,
                                        std::string_view key, std::vector<std::string>& errors) {
    const auto* s = node.as_string();
    if (!s) {
        errors.push_back(at(file, line_of(node)) + std::string(key) +
                         " must be a text in double quotes");
        return std::nullopt;
    }
    // The type is checked before the encoding because s is null for a node that is not a string.
    // An empty string passes both checks and counts as a value.
    if (!rt::valid_utf8(s->get())) {
        errors.push_back(at(file, line_of(node)) + std::string(key) +
                         " is not valid UTF-8: save the file as UTF-8");
        return std::nullopt;
    }
    return s->get();
}

}  // namespace

std::string LevelSet::block_file_name(int block) {
    char name[32];
    std::snprintf(name, sizeof name, "block_%02d.toml", block);
    return name;
}

// Words for error messages. With 5 levels a block the range reads "levels 5k-4 to 5k"; a block of
// one level has its own wording, which avoids "1k-0 to 1k".
std::string LevelSet::blocks_in_words() const {
    const int n = levels_per_block_;
    return "block_01.toml .. " + block_file_name(block_count_) + " (block k holds " +
           (n == 1 ? std::string("level k")
                   : "levels " + std::to_string(n) + "k-" + std::to_string(n - 1) + " to " +
                         std::to_string(n) + "k") +
           ")";
}

// Fills block_count_, levels_per_block_ and the iOS variant set, which load_block and block_of
// depend on. Returns false if it added an error, and load then reads no block at all.
bool LevelSet::load_layout(const rt::AssetSource& assets, const std::string& file,
                           std::vector<std::string>& errors) {
    const std::string path = assets.where(file);
    if (!assets.exists(file)) {
        errors.push_back(at(path, 1) +
                         "missing: it gives the blocks ([blocks] count = 20, levels = 5) and the "
                         "fields with an iOS variant ([ios_variants] 1 = [\"text\", \"o3\"])");
        return false;
    }
    const auto doc = rt::read_toml_file(assets, file, errors);
    if (!doc) return false;
    // Taken after the parse, so from here on the size of the list tells whether the content of the
    // layout was accepted.
    const size_t before = errors.size();
    const auto whole = [&](const char* key) -> int {
        const toml::node* node = doc->at_path(std::string("blocks.") + key).node();
        // value_exact converts nothing, so 5.0 or "5" is refused where 5 is wanted. The upper
        // limit also keeps the product of the two numbers, at most 100 * 100, far inside an int.
        const auto v = node ? node->value_exact<int64_t>() : std::nullopt;
        if (!v || *v < 1 || *v > level_count) {
            errors.push_back(at(path, node ? line_of(*node) : 1) + "[blocks] " + key +
                             " must be a whole number from 1 to " + std::to_string(level_count));
            return 0;
        }
        return int(*v);
    };
    block_count_ = whole("count");
    // A refused value comes back as 0. It is raised to 1 because block_of divides by this number.
    levels_per_block_ = std::max(1, whole("levels"));
    // Runs only if both numbers were accepted. That also guarantees that the blocks.count node
    // exists, which the message dereferences for its line. 20 blocks of 5 pass; 20 blocks of 4
    // make 80 and are refused.
    if (errors.size() == before && block_count_ * levels_per_block_ != level_count)
        errors.push_back(at(path, line_of(*doc->at_path("blocks.count").node())) + "[blocks] " +
                         std::to_string(block_count_) + " blocks of " +
                         std::to_string(levels_per_block_) + " levels are not the game's " +
                         std::to_string(level_count) + " levels: make count times levels " +
                         std::to_string(level_count));
    for (auto&& [key, node] : *doc)
        if (key.str() != "blocks" && key.str() != "ios_variants")
            errors.push_back(at(path, int(key.source().begin.line)) + "unknown table \"" +
                             std::string(key.str()) +
                             "\": the file holds [blocks] and [ios_variants]");

    std::string words;
    if (const toml::table* variants = (*doc)["ios_variants"].as_table()) {
        // Gathers the fields by level only to word them; has_ios_variant asks the set
        // ios_variants_. The map puts the levels in ascending order whatever the order of the keys
        // in the file.
        std::map<int, std::vector<Field>> by_level;
        for (auto&& [key, node] : *variants) {
            const int line = int(key.source().begin.line);
            const std::string name(key.str());
            int level = 0;
            const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), level);
            // The whole key must be a number: "3x" stops at the x, and a value too large for an
            // int sets ec. Both become 0, which whole_level also gives for a level out of range,
            // so one test below catches all these cases.
            if (ec != std::errc() || end != name.data() + name.size()) level = 0;
            level = whole_level(level);
            const toml::array* fields = node.as_array();
            if (!level || !fields) {
                errors.push_back(at(path, line) +
                                 "[ios_variants] takes lines like 1 = [\"text\", " +
                                 "\"o3\"]: a level 1 to 100 and the fields that have a variant");
                continue;
            }
            for (const toml::node& f : *fields) {
                const auto field =
                    f.value<std::string>() ? field_named(*f.value<std::string>()) : std::nullopt;
                if (!field) {
                    errors.push_back(at(path, line) + "level " + name +
                                     ": a variant is of text, o1 to o4 or a1 to a4, in quotes");
                    continue;
                }
                // insert reports whether the pair is new, so a field named twice, or a level
                // written as both 1 and 01, appears only once in the words.
                if (ios_variants_.insert({level, *field}).second) by_level[level].push_back(*field);
            }
        }
        for (auto& [level, fields] : by_level) {
            // Sorts into the order of the Field enum. For level 1 with "o3" and "text" the result
            // is "level 1 text and o3"; with three fields it has the form "level 1 text, o1 and
            // o3".
            std::sort(fields.begin(), fields.end());
            if (!words.empty()) words += ", ";
            words += "level " + std::to_string(level);
            for (size_t i = 0; i < fields.size(); ++i)
                words += std::string(i == 0                   ? " "
                                     : i + 1 == fields.size() ? " and "
                                                              : ", ") +
                         std::string(field_name(fields[i]));
        }
    }
    ios_variant_fields_ = words.empty() ? "no field" : words;
    return errors.size() == before;
}

// Starts from an empty object, so nothing of an earlier load remains and pointers handed out by
// record or records before this call are no longer valid. The result is false if any error was
// added, even when records were kept.
bool LevelSet::load(const rt::AssetSource& assets, std::string_view folder,
                    std::vector<std::string>& errors) {
    *this = LevelSet();
    const size_t before = errors.size();
    const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    // Looks for at least one known file first, so that a wrong folder gives one clear message
    // instead of a list of missing files.
    bool any = assets.exists(prefix + "answers.toml") || assets.exists(prefix + "epilogue.toml") ||
               assets.exists(prefix + layout_file);
    for (const std::string& name : assets.list(folder))
        any = any || (name.starts_with("block_") && name.ends_with(".toml"));
    if (!any) {
        errors.push_back(assets.where(folder) +
                         ": no level files here: give the folder that holds block_01.toml");
        return false;
    }
    if (!load_layout(assets, prefix + layout_file, errors)) return false;
    std::set<std::string> known;
    for (int block = 1; block <= block_count_; ++block) {
        const std::string name = block_file_name(block);
        // The name is noted before the test for existence, so the set holds the names the layout
        // allows, whether or not the files are there. The loop after this one reports block files
        // outside that set.
        known.insert(name);
        if (!assets.exists(prefix + name)) continue;
        load_block(assets, prefix + name, block, errors);
    }
    for (const std::string& name : assets.list(folder)) {
        if (name.rfind("block_", 0) == 0 && name.size() > 5 &&
            name.compare(name.size() - 5, 5, ".toml") == 0 && !known.count(name))
            errors.push_back(at(assets.where(prefix + name), 1) +
                             "not a block of the game: levels go in " + blocks_in_words());
    }
    // The path is kept even if the file turns out to be missing, so answers_file can still name
    // it.
    answers_file_ = assets.where(prefix + "answers.toml");
    load_answers(assets, prefix + "answers.toml", errors);
    epilogue_file_ = assets.where(prefix + "epilogue.toml");
    load_epilogue(assets, prefix + "epilogue.toml", errors);
    return errors.size() == before;
}

// Reads one block in two passes for each table: the keys first, then the checks that need the
// level number. A table without a valid number is dropped; other faults are reported and the
// record is still stored.
void LevelSet::load_block(const rt::AssetSource& assets, const std::string& file, int block,
                          std::vector<std::string>& errors) {
    const std::string path = assets.where(file);
    const auto doc = rt::read_toml_file(assets, file, errors, block_context);
    if (!doc) return;
    // Used for the message only; the check itself goes through block_of. With 5 levels a block,
    // block 3 gives first = 15 - 4 = 11 and last = 15.
    const int first = block * levels_per_block_ - (levels_per_block_ - 1);
    const int last = block * levels_per_block_;
    const std::string holds = "; " + block_file_name(block) + " holds levels " +
                              std::to_string(first) + " to " + std::to_string(last);

    for (auto&& [key, node] : *doc) {
        if (key.str() == "level") continue;
        errors.push_back(at(path, int(key.source().begin.line)) + "unknown key \"" +
                         std::string(key.str()) +
                         "\": a block holds only [[level]] tables (start each level with "
                         "[[level]])");
    }
    const toml::node* levels = doc->get("level");
    if (!levels) return;
    const toml::array* array = levels->as_array();
    if (!array || !array->is_array_of_tables()) {
        errors.push_back(at(path, line_of(*levels)) +
                         "\"level\" must be a list of tables: start each level with [[level]]");
        return;
    }
    int previous = 0;
    for (const toml::node& element : *array) {
        const toml::table& table = *element.as_table();
        const int table_line = line_of(table);
        LevelRecord record;
        record.file = path;
        record.line = table_line;
        bool number_ok = false;
        // The number may come after other keys in this loop, so nothing here may rely on
        // record.number. Checks that need it wait until the loop is done.
        for (auto&& [key, node] : table) {
            const std::string name(key.str());
            const int line = int(key.source().begin.line);
            if (name == "number") {
                const auto n = node.value_exact<int64_t>();
                if (!n) {
                    errors.push_back(at(path, line) +
                                     "number must be a whole number from 1 to 100");
                } else if (*n < 1 || *n > level_count) {
                    errors.push_back(at(path, line) + "number " + std::to_string(*n) +
                                     " is outside 1 to 100");
                } else {
                    record.number = int(*n);
                    number_ok = true;
                }
                continue;
            }
            // The length test keeps a bare "_ios" from being cut to an empty name. "o3_ios" loses
            // four characters and fills the ios part of o3, the same slot that "o3" fills with its
            // plain value.
            const bool variant = name.size() > 4 && name.ends_with("_ios");
            const auto field = field_named(variant ? name.substr(0, name.size() - 4) : name);
            if (!field) {
                errors.push_back(at(path, line) + "unknown key \"" + name +
                                 "\": a level holds number, text, o1 to o4, a1 to a4 and the iOS "
                                 "variants of " +
                                 ios_variant_fields_ + " (as text_ios, o3_ios ...)");
                continue;
            }
            auto value = string_value(node, path, name, errors);
            if (!value) continue;
            FieldText& slot = record[*field];
            if (variant) {
                slot.ios = std::move(*value);
                slot.ios_line = line;
            } else {
                slot.value = std::move(*value);
                slot.line = line;
            }
        }
        // The fields are discarded because there is no level to store them under. If the key was
        // there but refused, the loop above has already reported it, so only a missing key gets a
        // message here.
        if (!number_ok) {
            if (!table.contains("number"))
                errors.push_back(at(path, table_line) +
                                 "this [[level]] has no number: add number = N (1 to 100)");
            continue;
        }
        const int n = record.number;
        const std::string level_at = at(path, int(table["number"].node()->source().begin.line));
        // block_of rounds up: with 5 levels a block, 15 gives 19 / 5 = 3 and 16 gives 20 / 5 = 4.
        // A level in the wrong block is still stored under its number.
        if (block_of(n) != block)
            errors.push_back(level_at + "level " + std::to_string(n) + " is in the wrong block" +
                             holds + "; move it to " + block_file_name(block_of(n)));
        if (n <= previous)
            errors.push_back(level_at + "level " + std::to_string(n) + " stands after level " +
                             std::to_string(previous) +
                             ": keep the levels of a block in ascending order");
        // Keeps the highest number so far, not the last one. In the order 11, 14, 12, 13 both 12
        // and 13 are reported; with the last number alone, 13 would pass because it follows 12.
        previous = std::max(previous, n);
        for (Field f : all_fields) {
            const FieldText& slot = record[f];
            if (slot.line == 0)
                errors.push_back(at(path, table_line) + "level " + std::to_string(n) +
                                 " has no field " + std::string(field_name(f)) + ": add " +
                                 std::string(field_name(f)) + " = \"...\"");
            if (slot.ios && !has_ios_variant(n, f))
                errors.push_back(at(path, slot.ios_line) + "level " + std::to_string(n) +
                                 " field " + std::string(field_name(f)) +
                                 " has no iOS variant in the game (only " + ios_variant_fields_ +
                                 "): remove " + std::string(field_name(f)) + "_ios");
        }
        // The first record may stand in another block file, so the message gives its file as well
        // as its line. The later record then replaces it in the table.
        if (table_[n])
            errors.push_back(level_at + "level " + std::to_string(n) + " is given twice (also at " +
                             table_[n]->file + ":" + std::to_string(table_[n]->line) +
                             "): keep one of them");
        // for_ios returns a variant whenever one is set, without asking the layout. Clearing those
        // the layout does not list keeps them from reaching the game state.
        for (Field f : all_fields)
            if (record[f].ios && !has_ios_variant(n, f)) record[f].ios.reset();
        table_[n] = std::move(record);
    }
}

void LevelSet::load_answers(const rt::AssetSource& assets, const std::string& file,
                            std::vector<std::string>& errors) {
    const std::string path = assets.where(file);
    if (!assets.exists(file)) {
        errors.push_back(at(path, 1) +
                         "missing: create it with a table [answers] of lines like 1 = 3 "
                         "(level = right option 1 to 4)");
        return;
    }
    const auto doc = rt::read_toml_file(assets, file, errors, answers_context);
    if (!doc) return;
    // Set as soon as the file parses, so it can be true although the [answers] table is missing or
    // has faulty lines.
    answers_read_ = true;
    for (auto&& [key, node] : *doc) {
        if (key.str() == "answers") continue;
        errors.push_back(at(path, int(key.source().begin.line)) + "unknown key \"" +
                         std::string(key.str()) +
                         "\": the file holds only the table [answers] with lines like 1 = 3");
    }
    const toml::node* answers = doc->get("answers");
    if (!answers || !answers->is_table()) {
        errors.push_back(at(path, answers ? line_of(*answers) : 1) +
                         "no table [answers]: write [answers] and then lines like 1 = 3");
        return;
    }
    // In the order of the file, so that the second of two entries is the one reported.
    std::vector<std::tuple<int, std::string, const toml::node*>> entries;
    // The entries point to nodes owned by doc, so doc must stay alive until the loop over them
    // ends.
    for (auto&& [key, node] : *answers->as_table())
        entries.emplace_back(int(key.source().begin.line), std::string(key.str()), &node);
    std::sort(entries.begin(), entries.end(),
              [](const auto& x, const auto& y) { return std::get<0>(x) < std::get<0>(y); });
    for (const auto& [line, name, node_ptr] : entries) {
        const toml::node& node = *node_ptr;
        int level = 0;
        // At most three digits are accepted, so std::stoi can neither fail nor overflow. "007" is
        // read as 7, "0100" is refused for its length, and "000" falls to the range test.
        bool digits = !name.empty() && name.size() <= 3;
        for (char c : name) digits = digits && c >= '0' && c <= '9';
        if (digits) level = std::stoi(name);
        if (!digits || level < 1 || level > level_count) {
            errors.push_back(at(path, line) + "\"" + name +
                             "\" is not a level number from 1 to 100: write level = option, "
                             "as in 7 = 2");
            continue;
        }
        const auto option = node.value_exact<int64_t>();
        if (!option || *option < 1 || *option > 4) {
            errors.push_back(at(path, line) + "level " + std::to_string(level) +
                             ": the right option must be a whole number 1 to 4 (1 = a, 2 = b, "
                             "3 = c, 4 = d)");
            continue;
        }
        // TOML itself forbids the same key twice, but 7 and 07 are different keys for one level.
        // The first entry in the file is kept and the later one skipped.
        if (key_[level]) {
            int first_line = 0;
            for (const AnswerEntry& e : answer_entries_)
                if (e.level == level) first_line = e.line;
            errors.push_back(at(path, line) + "level " + std::to_string(level) +
                             " has a second answer-key entry (the first is at line " +
                             std::to_string(first_line) + "): keep one");
            continue;
        }
        // Both stores are filled together, which is why the search above finds a line for any
        // level that already has a key. The option is kept as written, 1 to 4, whereas field_slot
        // counts from 0.
        key_[level] = int(*option);
        answer_entries_.push_back({level, int(*option), line});
    }
}

void LevelSet::load_epilogue(const rt::AssetSource& assets, const std::string& file,
                             std::vector<std::string>& errors) {
    const std::string path = assets.where(file);
    if (!assets.exists(file)) {
        errors.push_back(at(path, 1) + "missing: create it with text = \"...\"");
        return;
    }
    const auto doc = rt::read_toml_file(assets, file, errors);
    if (!doc) return;
    for (auto&& [key, node] : *doc) {
        if (key.str() == "text") continue;
        errors.push_back(at(path, int(key.source().begin.line)) + "unknown key \"" +
                         std::string(key.str()) + "\": the file holds only text = \"...\"");
    }
    const toml::node* text = doc->get("text");
    if (!text) {
        errors.push_back(at(path, 1) + "no text: add text = \"...\"");
        return;
    }
    if (auto value = string_value(*text, path, "text", errors)) {
        epilogue_ = std::move(*value);
        epilogue_line_ = line_of(*text);
    }
}

// Turns a level of the game, a double, into a table index. Callers must test for 0 before they
// treat the result as a level.
int LevelSet::whole_level(double level) {
    const std::optional<flow::LevelNumber> n = flow::LevelNumber::from(level);
    return n ? n->value() : 0;
}

// The pointer leads into table_, so it holds only while this object lives and is not loaded again.
const LevelRecord* LevelSet::record(double level) const {
    const int n = whole_level(level);
    return n && table_[n] ? &*table_[n] : nullptr;
}

std::vector<const LevelRecord*> LevelSet::records() const {
    std::vector<const LevelRecord*> out;
    for (const auto& r : table_)
        if (r) out.push_back(&*r);
    return out;
}

// Copies only the fields the data holds, so an incomplete record changes part of the state. On iOS
// a field without a variant falls back to its plain text through for_ios.
void LevelSet::lookup(double level, rt::PlatformKind kind, flow::GameState& state) const {
    const LevelRecord* r = record(level);
    if (!r) return;
    const bool ios = kind == rt::PlatformKind::ios;
    for (Field f : all_fields) {
        const FieldText& field = (*r)[f];
        if (field.line == 0) continue;  // missing in the data: the placeholder stays
        // field_slot turns the enum into an index: o3 is 3 - 1 = 2 and goes to options[2], a4 is 8
        // - 5 = 3 and goes to outcomes[3]. text has slot -1, so it must be handled before the
        // other two.
        std::string& target = f == Field::text ? state.text
                              : is_option(f)   ? state.options[size_t(field_slot(f))]
                                               : state.outcomes[size_t(field_slot(f))];
        target = field.for_ios(ios);
    }
}

// No value can mean either that the level is not a whole number in range or that its answer entry
// is missing or was refused.
std::optional<int> LevelSet::right_option(double level) const {
    const int n = whole_level(level);
    return n ? key_[n] : std::nullopt;
}

}  // namespace content
