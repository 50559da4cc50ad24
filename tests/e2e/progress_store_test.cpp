// The progress file as the game meets it: its defaults, damaged values and
// files, and what survives a write.
#include <gtest/gtest.h>

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <filesystem>

#include "game_run.h"
#include "select_script.h"

using namespace select_script;

namespace {

// A value of the data folder's juego.ini as another reader takes it; -1 if missing.
double stored(const TempDir& data, const char* section, const char* key) {
    // A file that will not load, a missing key and a value that is no number all come back as -1,
    // so a check for a level or a cleared flag fails in each case.
    CSimpleIniA ini;
    if (ini.LoadFile(data.file("juego.ini").c_str()) < 0) return -1;
    return ini.GetDoubleValue(section, key, -1);
}

// The flags of levels 1..3 as the level select screen loads them.
std::vector<std::string> first_flags(const std::string& ini) {
    TempDir data;
    // An empty `ini` writes no file at all, so "" stands for a folder without juego.ini, not for a
    // file of zero length.
    if (!ini.empty()) data.write("juego.ini", ini);
    GameRun run = run_game(on_levels_until_frame(4) + "dump\n", in(data));
    EXPECT_EQ(run.status, 0) << run.err;
    auto flags = run.flags();
    // Too few flags give an empty vector, so callers must check for a size of 3 before they index
    // it.
    if (flags.size() < 3) return {};
    return {flags[0], flags[1], flags[2]};
}

TEST(ProgressStore, AValueThatIsNotAFiniteNumberReadsAsItsDefault) {
    // Some of these are numbers to a C parser and still have to read as 0: "1e999" overflows to
    // infinity, "0x10" is hexadecimal, and "1 1" has text after its number.
    struct Case {
        std::string value;
        std::string read;  // as level 2's flag
    } cases[] = {{"1", "1"},     {"5.000000", "5"}, {"\"1\"", "1"}, {"-3", "-3"},
                 {"0.6", "0.6"}, {"abc", "0"},      {"", "0"},      {"nan", "0"},
                 {"inf", "0"},   {"1e999", "0"},    {"0x10", "0"},  {"1 1", "0"}};
    for (const Case& c : cases) {
        // Level 1 is broken in every case because its default is 1 while level 2's is 0; one
        // default shared by both levels would fail one of the two checks.
        const auto flags = first_flags("[2]\ncleared=" + c.value + "\n[1]\ncleared=abc\n");
        ASSERT_EQ(flags.size(), 3u) << c.value;
        EXPECT_EQ(flags[1], c.read) << "cleared=" << c.value;
        EXPECT_EQ(flags[0], "1") << "a broken level 1 reads as its default";
    }
}

TEST(ProgressStore, DamagedFilesReadAsAnEmptyStore) {
    // 5 MiB is over the 4 MiB that the game reads.
    const std::string huge(5 * 1024 * 1024, 'x');
    const std::string cases[] = {"", std::string("\0\xff\xfe\x01[2]\0cleared=1", 16),
                                 "[2\ncleared=1\n", huge};
    for (const std::string& c : cases) {
        const auto flags = first_flags(c);
        ASSERT_EQ(flags.size(), 3u);
        EXPECT_EQ(flags, (std::vector<std::string>{"1", "0", "0"})) << c.substr(0, 20);
    }
}

TEST(ProgressStore, OtherWritersFilesReadAsTheyMean) {
    // A byte order mark, CRLF line ends, spaces round "=" and a quoted value. Only flags 2 and 3
    // prove the reading, as level 1 is 1 by default.
    EXPECT_EQ(first_flags("\xEF\xBB\xBF[2]\r\ncleared = 1\r\n[3]\r\ncleared=\"1\"\r\n"),
              (std::vector<std::string>{"1", "1", "1"}));
}

TEST(ProgressStore, AWriteKeepsEverythingElseInTheFile) {
    TempDir data;
    data.write(
        "juego.ini",
        "; kept\n[what]\nlevel=9\nname=Ana\n[4]\ncleared=1\n[7]\ncleared=abc\n[mine]\nx=y\n");
    GameRun run = run_game(on_levels_until_frame(20) + tap(slot(1)) + "frames 2\n", in(data));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.count("write juego.ini what level 1"), 1u) << run.out;
    const std::string after = data.read("juego.ini");
    // Looks for pieces, not the whole text, so a save may change spacing or order but may not drop
    // a key, a section, a comment or even the unreadable value "abc".
    for (const char* kept : {"name=Ana", "[4]", "cleared=abc", "[mine]", "x=y", "; kept"})
        EXPECT_NE(after.find(kept), std::string::npos) << kept << " lost:\n" << after;
    // The file began with level=9, so this text can only come from the save.
    EXPECT_NE(after.find("level=1"), std::string::npos) << after;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"juego.ini"}) << "a temporary file is left";
    EXPECT_EQ(run.count(" unsaved "), 0u) << run.out;
}

TEST(ProgressStore, AFileThatCannotBeReadIsLeftAloneAndTheGamePlaysOn) {
    TempDir data;
    // A folder can be neither read as a file nor replaced by renaming a file over it, so both the
    // load and the save fail.
    std::filesystem::create_directory(data.file("juego.ini"));  // a folder where the file should be
    GameRun run =
        run_game(on_levels_until_frame(20) + tap(slot(1)) + "frames 20\ndump\n", in(data));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(run.objects("o_control_level").empty()) << run.out;
    // The choice could not be saved, so this level comes from what the running game holds in
    // memory.
    EXPECT_EQ(run.global().at("level"), "1");
    EXPECT_TRUE(std::filesystem::is_directory(data.file("juego.ini")));
    EXPECT_EQ(run.count(" unsaved juego.ini \"progress is kept for this run only\""), 1u)
        << run.out;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"juego.ini"}) << "a temporary file is left";
}

// A header that lost its "]" once grew the file by a line on every save.
TEST(ProgressStore, ADamagedSectionHeaderDoesNotGrowTheFileRunAfterRun) {
    TempDir data;
    data.write("juego.ini", "[2\ncleared=1\n");
    std::vector<std::string> files;
    // The first save may tidy the damaged file, so its result is the baseline: runs 2 and 3 make
    // the same choice and must leave the same bytes.
    for (int run = 0; run < 3; ++run) {
        GameRun r =
            run_game(on_levels_until_frame(20) + "dump\n" + tap(slot(1)) + "frames 2\n", in(data));
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.count("write juego.ini what level 1"), 1u) << r.out;
        EXPECT_EQ(shown_levels(r), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        EXPECT_EQ(r.flags()[1], "0") << "the damaged header's key is not level 2's";
        files.push_back(data.read("juego.ini"));
    }
    EXPECT_EQ(files[1], files[0]);
    EXPECT_EQ(files[2], files[0]);
}

TEST(ProgressStore, AFileTooBigToReadIsKeptAsideAndTheProgressSavesAgain) {
    TempDir data;
    // The start is well formed and the rest is one long comment, so size alone is what keeps the
    // game from reading level=7.
    const std::string huge = "[what]\nlevel=7\n" + std::string(5 * 1024 * 1024, ';');
    data.write("juego.ini", huge);
    const std::string choose_level_1 = on_levels_until_frame(20) + tap(slot(1)) + "frames 2\n";
    GameRun first = run_game(choose_level_1, in(data));
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.count("moved juego.ini juego.ini.too-big"), 1u) << first.out;
    EXPECT_NE(first.err.find("juego.ini: larger than the 4 MiB the game reads; kept as "
                             "juego.ini.too-big, progress goes to a fresh juego.ini"),
              std::string::npos)
        << first.err;
    EXPECT_EQ(data.read("juego.ini.too-big"), huge);
    EXPECT_NE(data.read("juego.ini").find("level=1"), std::string::npos);
    // The next run reads the fresh file and has nothing to say about it.
    GameRun second = run_game(choose_level_1 + "frames 20\ndump\n", in(data));
    EXPECT_EQ(second.count("moved"), 0u);
    EXPECT_EQ(second.err, "");
    EXPECT_EQ(second.global().at("level"), "1");
    // The second save must not touch the copy set aside by the first run.
    EXPECT_EQ(data.read("juego.ini.too-big"), huge);
}

TEST(ProgressStore, TheChosenLevelSurvivesFromOneRunToTheNext) {
    TempDir data;
    store_cleared(data, {2, 3});
    GameRun first = run_game(on_levels_until_frame(20) + tap(slot(3)) + "frames 2\n", in(data));
    ASSERT_EQ(first.count("write juego.ini what level 3"), 1u) << first.out;
    // The trace shows the attempt only; the file is what the next run reads.
    EXPECT_EQ(stored(data, "what", "level"), 3) << data.read("juego.ini");
    GameRun second = run_game(
        on_levels_until_frame(20) + "dump\n" + tap(slot(2)) + "frames 5\ndump\n", in(data));
    ASSERT_EQ(second.status, 0) << second.err;
    // Index 2 is level 3, cleared before the first run; the dump comes before the tap, so it shows
    // what was loaded.
    EXPECT_EQ(second.flags(20)[2], "1") << "the next run reads the same folder";
    EXPECT_EQ(second.global().at("level"), "2");
    EXPECT_EQ(stored(data, "what", "level"), 2);
    // Saving the chosen level twice has rewritten the file, and the cleared flag of level 3 must
    // still be there.
    EXPECT_EQ(stored(data, "3", "cleared"), 1);
}

}  // namespace
