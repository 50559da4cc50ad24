/*
 * Writes small TOML files of picture notes into a temporary folder and checks what the linter says
 * about them. The linter gets the folder and a flag: false judges only the notes that are there,
 * true also demands notes for every level up to 100. One test loads the same folder through
 * content::PictureNotes as well, so that notes the linter passes are shown to be readable by the
 * game's own loader. Expected messages carry line numbers that follow from the layout level()
 * writes.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <random>

#include "picture_notes_lint.h"
#include "sdl/asset_files.h"

namespace {

namespace fs = std::filesystem;

// Owns a folder with a random name for the length of one test. The destructor removes it with all
// its files, also when a failed ASSERT leaves the test early.
class NotesFolder {
  public:
    NotesFolder() {
        path_ =
            fs::temp_directory_path() / ("picture-notes-" + std::to_string(std::random_device{}()));
        fs::create_directories(path_);
    }
    ~NotesFolder() { fs::remove_all(path_); }
    void write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, so the file is flushed and closed by the end of the
        // statement, before the linter opens it. Binary mode keeps the line breaks as given.
        std::ofstream(path_ / name, std::ios::binary) << text;
    }
    std::string path() const { return path_.string(); }

  private:
    fs::path path_;
};

std::string level(int n, const std::array<std::string, 5>& p) {
    std::string s = "[[level]]\nnumber = " + std::to_string(n) + "\n";
    for (int f = 0; f < 5; ++f) s += "p" + std::to_string(f) + " = \"" + p[size_t(f)] + "\"\n";
    return s;
}

// Keeps every rule tested below, so it can fill the frames a test is not about.
const std::string fine = "Tito, con cara de sueño, espera en la cola del autobús.";

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

}  // namespace

TEST(PictureNotesLint, WellFormedNotesPassAndTheGameReadsThem) {
    NotesFolder dir;
    dir.write("pictures_01.toml",
              level(1, {fine, "Tito canta con los brazos en alto, muy contento.", fine, fine,
                        "¡Por fin! Tito, satisfecho, cruza los brazos… y sonríe."}));
    EXPECT_TRUE(lint::check_picture_notes_folder(dir.path(), false).empty())
        << joined(lint::check_picture_notes_folder(dir.path(), false));
    const sdl::AssetFiles files(dir.path());
    content::PictureNotes notes;
    std::vector<std::string> problems;
    notes.load(files, "", problems);
    EXPECT_TRUE(problems.empty());
    // Asserted, not expected, because the next line dereferences the pointer.
    ASSERT_NE(notes.note(1, 1), nullptr);
    EXPECT_EQ(*notes.note(1, 1), "Tito canta con los brazos en alto, muy contento.");
    // A null pointer means no note: for a level without an entry, for a level number that is not
    // whole, and for a frame past the last one, 4.
    EXPECT_EQ(notes.note(2, 0), nullptr);
    EXPECT_EQ(notes.note(1.5, 0), nullptr);
    EXPECT_EQ(notes.note(1, 5), nullptr);
}

TEST(PictureNotesLint, EachBrokenRuleIsNamedWithItsLine) {
    // Each note breaks one rule only. The second is an "A", 180 times "a" and a full stop: 182
    // characters, two over the limit, yet a single word.
    const struct {
        std::string note;
        std::string says;
    } cases[] = {
        {"Tito duerme.", "is 12 characters long; write 20 to 180"},
        {std::string(181, 'a').replace(0, 1, "A") + ".", "is 182 characters long"},
        {"Tito " +
             [] {
                 // Thirty times "y " between "Tito " and "ya." makes 32 words but only 68
                 // characters, so the length rule stays quiet.
                 std::string s;
                 for (int i = 0; i < 30; ++i) s += "y ";
                 return s;
             }() +
             "ya.",
         "has 32 words; keep it to 30"},
        {"Tito en el sofá,#con el móvil en la mano.", "must be one paragraph"},
        {"Tito en el sofá,  con el móvil en la mano.", "has a double space"},
        {"tito en el sofá, con el móvil en la mano.", "must start with a capital letter"},
        {"Tito en el sofá, con el móvil en la mano", "must end as a sentence does"},
        {"Imagen de Tito en el sofá con el móvil.", "starts with \"Imagen\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        NotesFolder dir;
        dir.write("pictures_01.toml", level(3, {fine, fine, c.note, fine, fine}));
        const std::vector<std::string> problems =
            lint::check_picture_notes_folder(dir.path(), false);
        ASSERT_EQ(problems.size(), 1u) << joined(problems);
        EXPECT_NE(problems[0].find("pictures_01.toml:5: level 3 p2: " + c.says), std::string::npos)
            << problems[0];
    }
}

TEST(PictureNotesLint, TheFileHoldsItsOwnLevelsWithAllFiveFrames) {
    NotesFolder dir;
    // Level 3 is outside the 6 to 10 of the second file, and level 7 has an unknown p5 and no p1.
    // Several problems are expected at once, so the texts are searched for in the joined list.
    dir.write("pictures_02.toml", level(3, {fine, fine, fine, fine, fine}) +
                                      "[[level]]\nnumber = 7\np0 = \"" + fine + "\"\np5 = \"" +
                                      fine + "\"\n");
    const std::string all = joined(lint::check_picture_notes_folder(dir.path(), false));
    EXPECT_NE(all.find("pictures_02.toml:2: number must be a level from 6 to 10"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("unknown key \"p5\""), std::string::npos) << all;
    EXPECT_NE(all.find("level 7 has no p1"), std::string::npos) << all;
    // With the flag false, the levels that have no entry at all are not reported.
    EXPECT_EQ(all.find("has no picture notes"), std::string::npos) << all;
}

TEST(PictureNotesLint, OnceRequiredEveryLevelMustHaveItsNotes) {
    NotesFolder dir;
    dir.write("pictures_01.toml", level(1, {fine, fine, fine, fine, fine}));
    const std::vector<std::string> problems = lint::check_picture_notes_folder(dir.path(), true);
    ASSERT_EQ(problems.size(), 99u);
    EXPECT_NE(problems[0].find("pictures_01.toml:1: level 2 has no picture notes"),
              std::string::npos)
        << problems[0];
    EXPECT_NE(problems[98].find("pictures_20.toml:1: level 100 has no picture notes"),
              std::string::npos);
}
