#include "runtime/ini_storage.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "runtime/trace.h"

namespace fs = std::filesystem;

namespace {

// An empty optional means the text is refused and the caller's default applies. Outer spaces, a
// trailing carriage return and a pair of quotes are dropped, and what is left must be a number as
// a whole, so "7abc" and "1 2" fail. "1e999" is too large for a double and is refused, not read as
// infinity.
TEST(IniNumber, OnlyFiniteNumbersRead) {
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {{"7", 7},     {"5.000000", 5}, {"-3", -3},   {" 12 ", 12},  {"\"7\"", 7},
                 {"2.5", 2.5}, {"1e2", 100},    {"7\r", 7},   {"", {}},      {"abc", {}},
                 {"nan", {}},  {"inf", {}},     {"-inf", {}}, {"1e999", {}}, {"0x10", {}},
                 {"7abc", {}}, {"\"\"", {}},    {"--1", {}},  {"1 2", {}},   {"NaN", {}}};
    for (const Case& c : cases) EXPECT_EQ(rt::parse_ini_number(c.text), c.value) << c.text;
}

// The comparison is exact, so the written form needs enough digits for values such as 0.1 that
// have no exact binary form. Whole numbers carry no decimals: 7 gives "7", not "7.000000".
TEST(IniNumber, WrittenNumbersReadBackTheSame) {
    for (double v : {1.0, 100.0, 0.0, -3.0, 2.5, 0.1, 1e20})
        EXPECT_EQ(rt::parse_ini_number(rt::format_ini_number(v)), v);
    EXPECT_EQ(rt::format_ini_number(7), "7");
}

// The trace's write line carries the number in its shortest form that reads
// back the same: a level of 2.1 read from a kept file, plus one.
TEST(IniNumber, WrittenNumbersAreTracedInTheirShortestForm) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{3, "3"}, {2.1 + 1, "3.1"}, {0.1, "0.1"}, {-0.4, "-0.4"}, {0.98, "0.98"}};
    for (const Case& c : cases) {
        rt::Trace trace;
        std::ostringstream out;
        trace.set_output(&out);
        rt::IniStorage storage("", &trace);
        auto f = storage.open("juego.ini");
        f->write("what", "level", c.value);
        f->close();
        EXPECT_EQ(out.str(), std::string("F1 write juego.ini what level ") + c.text + "\n");
    }
}

// The process id and the test's name keep the folders of tests running at the same time apart.
// SetUp empties the folder first, as process ids are reused.
struct Store : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("ini-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Binary mode keeps the carriage returns and odd bytes of the cases as written. The stream is
    // a temporary, so the file is flushed and closed when the statement ends, before a test opens
    // it.
    void put(const std::string& content) {
        std::ofstream(dir / "juego.ini", std::ios::binary) << content;
    }
    // A missing file gives an empty string, not an error.
    std::string get() {
        std::ifstream in(dir / "juego.ini", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(Store, BrokenFilesReadAsDefaultsAndNeverCrash) {
    // The second case gives its length, 20, because the text begins with a NUL byte: built from
    // the pointer alone, the string would be empty.
    const std::string cases[] = {
        "",
        std::string("\0\1\2\3\xff\xfe[what\0]level=\x80", 20),
        "[what\nlevel=4\n",
        "level=4\n",
        "[what]\nlevel\n",
        "[what]\nlevel=abc\n",
        "[what]\nlevel=nan\n",
        "[what]\nlevel=\n",
        std::string(100000, '['),
    };
    rt::IniStorage storage(dir.string(), nullptr);
    for (const std::string& c : cases) {
        put(c);
        auto f = storage.open("juego.ini");
        // The default 1 appears in none of the cases as a stored level, so a 4 read by mistake
        // would show. The message is cut to 30 characters because one case is 100000 brackets
        // long.
        EXPECT_EQ(f->read("what", "level", 1), 1) << c.substr(0, 30);
        f->close();
    }
}

// The byte order mark has to be dropped before the first header, or [what] would not be found.
// Section 4 is not in the file, so its read gives the default 0.
TEST_F(Store, ReadsWhatOtherWritersLeaveBomCrlfQuotesAndDecimals) {
    put("\xEF\xBB\xBF[what]\r\nlevel = \"7\"\r\n[3]\r\ncleared=1.000000\r\n");
    rt::IniStorage storage(dir.string(), nullptr);
    auto f = storage.open("juego.ini");
    EXPECT_EQ(f->read("what", "level", 1), 7);
    EXPECT_EQ(f->read("3", "cleared", 0), 1);
    EXPECT_EQ(f->read("4", "cleared", 0), 0);
}

TEST_F(Store, AWriteKeepsUnknownKeysAndLeavesNoTemporaryFile) {
    put("; a note\n[what]\nlevel=3\nplayer=Ana\n[extra]\nkey=value\n");
    rt::Trace trace;
    std::ostringstream out;
    trace.set_output(&out);
    rt::IniStorage storage(dir.string(), &trace);
    auto f = storage.open("juego.ini");
    f->write("5", "cleared", 1);
    f->close();
    const std::string text = get();
    EXPECT_NE(text.find("player=Ana"), std::string::npos) << text;
    EXPECT_NE(text.find("key=value"), std::string::npos);
    EXPECT_NE(text.find("level=3"), std::string::npos);
    EXPECT_EQ(storage.open("juego.ini")->read("5", "cleared", 0), 1);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"juego.ini"});
    EXPECT_EQ(out.str(), "F1 write juego.ini 5 cleared 1\n");
}

// A link planted where the save's temporary file would go, to a file of the
// player's: the save never writes through it, and the file stays a file.
TEST_F(Store, ASaveNeverFollowsALinkPlantedInTheFolder) {
    put("[what]\nlevel=3\n");
    const fs::path victim = dir / "victim";
    std::ofstream(victim) << "keep me\n";
    fs::create_symlink(victim, dir / "juego.ini.tmp");
    rt::IniStorage storage(dir.string(), nullptr);
    auto f = storage.open("juego.ini");
    f->write("what", "level", 4);
    f->close();
    std::ifstream in(victim);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "keep me");
    EXPECT_FALSE(fs::is_symlink(dir / "juego.ini"));
    EXPECT_EQ(get(), "[what]\nlevel=4\n");
}

// Too big to read, the file is kept whole under a name that says why, and the
// saves go to a fresh file from then on; the player is told once.
TEST_F(Store, AFileTooBigToReadIsMovedAsideAndAFreshFileTakesTheSaves) {
    // The section and level come to 15 bytes, so the file is 15 bytes over the limit. They stand
    // at the very start so that a partial read would give 9; the default 1 below shows that
    // nothing of the file is used.
    const std::string huge = "[what]\nlevel=9\n" + std::string(rt::IniStorage::max_file_size, ';');
    struct Case {
        std::vector<std::string> taken;  // aside names already there
        std::string aside;
    } cases[] = {{{}, "juego.ini.too-big"},
                 {{"juego.ini.too-big"}, "juego.ini.too-big.2"},
                 {{"juego.ini.too-big", "juego.ini.too-big.2"}, "juego.ini.too-big.3"}};
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        put(huge);
        // Each earlier file holds its own name as content, which lets the loop further down tell
        // whether it was overwritten.
        for (const std::string& name : c.taken) std::ofstream(dir / name) << name;
        rt::Trace trace;
        std::ostringstream out, messages;
        trace.set_output(&out);
        rt::IniStorage storage(dir.string(), &trace, &messages);
        auto f = storage.open("juego.ini");
        EXPECT_EQ(f->read("what", "level", 1), 1);
        f->write("what", "level", 2);
        f->close();
        // The second open finds the small fresh file, so nothing more is moved and no second
        // message is due.
        auto g = storage.open("juego.ini");
        g->write("3", "cleared", 1);
        g->close();
        EXPECT_EQ(fs::file_size(dir / c.aside), huge.size()) << c.aside;
        for (const std::string& name : c.taken) {
            std::ifstream in(dir / name);
            std::string kept;
            in >> kept;
            EXPECT_EQ(kept, name) << "an earlier file was overwritten";
        }
        // Exact text: a new section is added at the end, after two blank lines.
        EXPECT_EQ(get(), "[what]\nlevel=2\n\n\n[3]\ncleared=1\n");
        EXPECT_EQ(out.str(),
                  "F1 moved juego.ini " + c.aside +
                      "\nF1 write juego.ini what level 2\nF1 write juego.ini 3 cleared 1\n");
        const std::string said = messages.str();
        EXPECT_NE(said.find("juego.ini: larger than the 4 MiB the game reads; kept as " + c.aside),
                  std::string::npos)
            << said;
        // One line break means one message, although the file was opened twice.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

// Where the file cannot be moved, nothing is overwritten and the run keeps its
// progress in memory; the player is told once, however often the game saves.
TEST_F(Store, AFileTooBigThatCannotBeMovedIsNeverOverwritten) {
    const std::string huge(rt::IniStorage::max_file_size + 1, ';');
    struct Case {
        const char* name;
        // Makes the move fail; false when it cannot here.
        std::function<bool(const fs::path& dir)> block;
        std::function<void(const fs::path& dir)> unblock = [](const fs::path&) {};
    } cases[] = {
        {"every name to keep it under is taken",
         [](const fs::path& d) {
             for (int attempt = 1; attempt <= 100; ++attempt)
                 std::ofstream(d / rt::IniStorage::aside_name("juego.ini", attempt)) << attempt;
             return true;
         }},
        {"a read-only folder",
         [](const fs::path& d) {
             // Root writes into a read-only folder all the same.
             if (::geteuid() == 0) return false;
             fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
             return true;
         },
         [](const fs::path& d) { fs::permissions(d, fs::perms::owner_all); }},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        put(huge);
        if (!c.block(dir)) {
            std::printf("  [ skipped ] %s: not as root\n", c.name);
            continue;
        }
        std::ostringstream messages, out;
        rt::Trace trace;
        trace.set_output(&out);
        rt::IniStorage storage(dir.string(), &trace, &messages);
        for (int level : {2, 3}) {
            auto f = storage.open("juego.ini");
            f->write("what", "level", level);
            f->close();
        }
        EXPECT_EQ(storage.open("juego.ini")->read("what", "level", 1), 3) << c.name;
        c.unblock(dir);
        EXPECT_EQ(fs::file_size(dir / "juego.ini"), huge.size()) << c.name;
        if (std::string(c.name) == "a read-only folder")
            EXPECT_FALSE(fs::exists(dir / "juego.ini.too-big")) << c.name;
        else
            EXPECT_EQ(fs::file_size(dir / "juego.ini.too-big.100"), 3u) << c.name;
        const std::string said = messages.str();
        EXPECT_NE(said.find("cannot be moved aside"), std::string::npos) << c.name << ": " << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.name << ": " << said;
        EXPECT_EQ(out.str(),
                  "F1 unsaved juego.ini \"progress is kept for this run only\"\n"
                  "F1 write juego.ini what level 2\nF1 write juego.ini what level 3\n")
            << c.name;
    }
}

// A section header that lost its "]" is kept once: saving again and again
// leaves the file as the first save left it, and what the game reads stays.
TEST_F(Store, ADamagedSectionHeaderIsKeptOnceHoweverOftenTheGameSaves) {
    // A header without "]" opens no section: "[2" followed by cleared=1 leaves "2" at its default
    // 0. The keys below it do not change the section above either, so in the second case level
    // stays 3 and not 7.
    struct Case {
        const char* text;
        double level;  // "what"/"level" as read before and after
        double two;    // "2"/"cleared"
    } cases[] = {
        {"[2\ncleared=1\n", 1, 0},
        {"[what]\nlevel=3\n[5\nlevel=7\n", 3, 0},
        {"[2]\ncleared=1\n  [3  \r\ncleared=0\r\n", 1, 1},
        {"[\ncleared=1\n[what]\nlevel=4\n", 4, 0},
        {"[what]\nlevel=6\n[", 6, 0},
    };
    for (const Case& c : cases) {
        put(c.text);
        rt::IniStorage storage(dir.string(), nullptr);
        std::string first;
        for (int save = 0; save < 3; ++save) {
            auto f = storage.open("juego.ini");
            EXPECT_EQ(f->read("what", "level", 1), c.level) << c.text;
            EXPECT_EQ(f->read("2", "cleared", 0), c.two) << c.text;
            f->write("9", "cleared", 1);
            f->close();
            // The first save may change the file, so its result is the reference. The comparison
            // below it holds trivially that time; the second and third saves are the real test.
            if (save == 0) first = get();
            EXPECT_EQ(get(), first) << c.text << "\nsave " << save;
        }
    }
}

// Without a folder the run still remembers what it wrote: the level a
// button chose is the level the screen then opens. The next run starts anew.
TEST_F(Store, NowhereToSaveKeepsThisRunsWritesForTheRunOnly) {
    rt::IniStorage storage("", nullptr);
    auto f = storage.open("juego.ini");
    f->write("what", "level", 5);
    f->close();
    EXPECT_EQ(storage.open("juego.ini")->read("what", "level", 1), 5);
    // What is remembered belongs to one file name in one storage object: game.ini does not see the
    // 5, and neither does juego.ini through a second storage.
    EXPECT_EQ(storage.open("game.ini")->read("what", "level", 1), 1);
    EXPECT_EQ(rt::IniStorage("", nullptr).open("juego.ini")->read("what", "level", 1), 1);
}

// The run reads back what it could not save, and says once, in the trace and
// on standard error, that its progress is kept for this run only.
TEST_F(Store, AnUnwritableFolderLosesNothingAndDoesNotCrash) {
    put("[what]\nlevel=4\n");
    const fs::path folder = dir / "missing" / "deeper";
    rt::Trace trace;
    std::ostringstream out, messages;
    trace.set_output(&out);
    rt::IniStorage storage(folder.string(), &trace, &messages);
    for (int level : {5, 6}) {
        auto f = storage.open("juego.ini");
        f->write("what", "level", level);
        f->close();
    }
    EXPECT_EQ(get(), "[what]\nlevel=4\n");
    EXPECT_EQ(storage.open("juego.ini")->read("what", "level", 1), 6);
    EXPECT_EQ(out.str(),
              "F1 unsaved juego.ini \"progress is kept for this run only\"\n"
              "F1 write juego.ini what level 5\nF1 write juego.ini what level 6\n");
    EXPECT_EQ(messages.str(), (folder / "juego.ini").string() +
                                  ": not saved (No such file or directory); progress is kept "
                                  "for this run only\n");
}

// A save that failed is written along by the next one that works, over the
// file's older value, and keys of the file stay.
TEST_F(Store, AFailedSaveIsWrittenAlongByTheNextThatWorks) {
    const fs::path folder = dir / "later";
    rt::IniStorage storage(folder.string(), nullptr);
    {
        // The handle is never closed by hand; leaving the block ends it while the folder does not
        // exist yet, so both values stay unsaved.
        auto f = storage.open("juego.ini");
        f->write("what", "level", 5);
        f->write("6", "cleared", 1);
    }
    fs::create_directories(folder);
    std::ofstream(folder / "juego.ini") << "[what]\nlevel=2\n[9]\ncleared=1\n";
    auto f = storage.open("juego.ini");
    // The unsaved 5 wins over the 2 in the file, while section 9, which this run never wrote,
    // comes from the file.
    EXPECT_EQ(f->read("what", "level", 1), 5);
    EXPECT_EQ(f->read("9", "cleared", 0), 1);
    f->write("7", "cleared", 1);
    f->close();
    // A new storage has no memory of the first one's writes, so it shows what really reached the
    // disk.
    rt::IniStorage next(folder.string(), nullptr);
    auto g = next.open("juego.ini");
    // The default 0 differs from each expected value, so a key missing from the file fails.
    for (auto [section, key, value] : {std::tuple{"what", "level", 5},
                                       {"6", "cleared", 1},
                                       {"7", "cleared", 1},
                                       {"9", "cleared", 1}})
        EXPECT_EQ(g->read(section, key, 0), value) << section;
}

}  // namespace
