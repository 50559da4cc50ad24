#pragma once
// The notes that say what each level picture shows (pictures_01.toml ..
// pictures_20.toml beside the blocks): their form and length, and that every
// level has its five.
#include <string>
#include <vector>

#include "content/picture_notes.h"

namespace lint {

inline constexpr size_t picture_note_min_chars = 20;
inline constexpr size_t picture_note_max_chars = 180;
inline constexpr size_t picture_note_max_words = 30;

// Every level reads its picture aloud, so a missing note fails the build as a broken one does.
inline constexpr bool every_picture_note_required = true;

// "file:line: level N p2: rule" for each problem of the notes read.
std::vector<std::string> check_picture_notes(const content::PictureNotes& notes);
// The notes missing from levels 1 to 100, one line a level.
std::vector<std::string> missing_picture_notes(const content::PictureNotes& notes,
                                               const std::string& folder);
// Reads the notes of a levels folder and checks them; with `require_all`
// every level must have its five. Problems as above.
std::vector<std::string> check_picture_notes_folder(const std::string& folder, bool require_all);

}  // namespace lint
