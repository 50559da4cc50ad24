/*
 * Checks the written form of the picture notes and lists the levels that have none. The folder
 * check reads the notes, then gathers the problems of reading, of form and of missing levels, in
 * that order, into one list of printable lines. The form check passes over absent notes, so
 * absence is told once, by the reading or by the missing-level check. The text helpers work on
 * UTF-8 bytes and compare non-ASCII marks as whole strings.
 */
#include "picture_notes_lint.h"

#include <array>
#include <string_view>

#include "runtime/utf8.h"
#include "sdl/asset_files.h"

namespace lint {

namespace {

// Each of these takes two bytes in UTF-8, so they are matched as prefixes and not against s[0].
constexpr std::array<std::string_view, 7> capitals = {"Á", "É", "Í", "Ó", "Ú", "Ñ", "Ü"};
// The screen reader says it is a picture already.
constexpr std::array<std::string_view, 5> picture_openings = {"Imagen", "Foto", "Dibujo",
                                                              "Ilustración", "Se ve"};

bool starts_with_capital(std::string_view s) {
    // Each opener is removed at most once and in this order: "¿¡Hola" is judged by its "H".
    for (std::string_view opener : {"¿", "¡", "“"})
        if (s.starts_with(opener)) s.remove_prefix(opener.size());
    if (s.empty()) return false;
    if (s[0] >= 'A' && s[0] <= 'Z') return true;
    for (std::string_view c : capitals)
        if (s.starts_with(c)) return true;
    return false;
}

// The very last mark decides: a text ending in ”. passes, one ending in .” does not.
bool ends_as_a_sentence(std::string_view s) {
    for (std::string_view end : {".", "!", "?", "…"})
        if (s.ends_with(end)) return true;
    return false;
}

// Only a space separates words, and a run of spaces counts as one gap: "Un gato  duerme" has 3
// words.
size_t word_count(std::string_view s) {
    size_t words = 0;
    bool in_word = false;
    for (char c : s) {
        const bool space = c == ' ';
        if (!space && !in_word) ++words;
        in_word = !space;
    }
    return words;
}

}  // namespace

// Each rule is tested on its own, so one note can give several problems.
std::vector<std::string> check_picture_notes(const content::PictureNotes& notes) {
    std::vector<std::string> out;
    for (int n = 1; n <= content::PictureNotes::level_count; ++n) {
        const auto& level = notes.level(n);
        if (!level) continue;
        for (int f = 0; f < content::PictureNotes::frames; ++f) {
            const auto& note = level->notes[size_t(f)];
            if (!note) continue;
            const std::string& t = note->text;
            const std::string where = level->file + ":" + std::to_string(note->line) + ": level " +
                                      std::to_string(n) + " " + content::PictureNotes::key(f) +
                                      ": ";
            const size_t chars = rt::char_count(t);
            // Both limits are allowed lengths: 20 and 180 characters pass, 19 and 181 are
            // reported.
            if (chars < picture_note_min_chars || chars > picture_note_max_chars)
                out.push_back(where + "is " + std::to_string(chars) + " characters long; write " +
                              std::to_string(picture_note_min_chars) + " to " +
                              std::to_string(picture_note_max_chars));
            if (const size_t words = word_count(t); words > picture_note_max_words)
                out.push_back(where + "has " + std::to_string(words) + " words; keep it to " +
                              std::to_string(picture_note_max_words));
            if (t.find_first_of("#\n\r\t") != std::string::npos)
                out.push_back(where + "must be one paragraph: no \"#\", line break or tab");
            if (t.find("  ") != std::string::npos || t.starts_with(' ') || t.ends_with(' '))
                out.push_back(where +
                              "has a double space, or a space at its start or end: remove it");
            if (!starts_with_capital(t)) out.push_back(where + "must start with a capital letter");
            if (!ends_as_a_sentence(t))
                out.push_back(where + "must end as a sentence does (. ! ? or …)");
            // A prefix match, so "Fotografía" is caught by "Foto" and "Se ven" by "Se ve". No
            // opening is the start of another, so a note gets at most one of these problems.
            for (std::string_view opening : picture_openings)
                if (t.starts_with(opening))
                    out.push_back(where + "starts with \"" + std::string(opening) +
                                  "\": say what it shows, the reader already says it is a "
                                  "picture");
        }
    }
    return out;
}

std::vector<std::string> missing_picture_notes(const content::PictureNotes& notes,
                                               const std::string& folder) {
    std::vector<std::string> out;
    for (int n = 1; n <= content::PictureNotes::level_count; ++n) {
        if (notes.level(n)) continue;  // a present level that lacks a frame is said on reading
        // Five levels go to a file, rounded up: levels 1 to 5 give file 1, level 6 gives (6 + 4) /
        // 5 = 2 and level 100 gives 20.
        const int file = (n + 4) / 5;
        out.push_back(folder + "/" + content::PictureNotes::file_name(file) + ":1: level " +
                      std::to_string(n) + " has no picture notes: add a [[level]] with number = " +
                      std::to_string(n) + " and p0 to p4");
    }
    return out;
}

// Problems found on reading do not stop the checks: whatever was read is still checked, so one run
// shows both kinds.
std::vector<std::string> check_picture_notes_folder(const std::string& folder, bool require_all) {
    const sdl::AssetFiles files(folder);
    content::PictureNotes notes;
    std::vector<std::string> out;
    notes.load(files, "", out);
    for (std::string& p : check_picture_notes(notes)) out.push_back(std::move(p));
    if (require_all)
        for (std::string& p : missing_picture_notes(notes, folder)) out.push_back(std::move(p));
    return out;
}

}  // namespace lint
