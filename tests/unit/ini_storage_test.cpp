#include "runtime/ini_storage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/trace.h"

namespace fs = std::filesystem;

namespace {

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
    void put(const std::string& content) {
        std::ofstream(dir / "juego.ini", std::ios::binary) << content;
    }
    std::string get() {
        std::ifstream in(dir / "juego.ini", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(Store, BrokenFilesReadAsDefaultsAndNeverCrash) {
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
        EXPECT_EQ(f->read("what", "level", 1), 1) << c.substr(0, 30);
        f->close();
    }
}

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
    EXPECT_FALSE(fs::exists(dir / "juego.ini.tmp"));
    EXPECT_EQ(out.str(), "F1 write juego.ini 5 cleared 1\n");
}

TEST_F(Store, AFileTooBigToReadIsNeverOverwritten) {
    std::string huge = "[what]\nlevel=9\n" + std::string(rt::IniStorage::max_file_size, ';');
    put(huge);
    rt::IniStorage storage(dir.string(), nullptr);
    auto f = storage.open("juego.ini");
    EXPECT_EQ(f->read("what", "level", 1), 1);
    f->write("what", "level", 2);
    f->close();
    EXPECT_EQ(fs::file_size(dir / "juego.ini"), huge.size());
}

// Without a folder the run still remembers what it wrote: the level a
// button chose is the level the screen then opens. The next run starts anew.
TEST_F(Store, NowhereToSaveKeepsThisRunsWritesForTheRunOnly) {
    rt::IniStorage storage("", nullptr);
    auto f = storage.open("juego.ini");
    f->write("what", "level", 5);
    f->close();
    EXPECT_EQ(storage.open("juego.ini")->read("what", "level", 1), 5);
    EXPECT_EQ(storage.open("game.ini")->read("what", "level", 1), 1);
    EXPECT_EQ(rt::IniStorage("", nullptr).open("juego.ini")->read("what", "level", 1), 1);
}

TEST_F(Store, AnUnwritableFolderLosesNothingAndDoesNotCrash) {
    put("[what]\nlevel=4\n");
    rt::IniStorage storage((dir / "missing" / "deeper").string(), nullptr);
    auto f = storage.open("juego.ini");
    f->write("what", "level", 5);
    f->close();
    EXPECT_EQ(get(), "[what]\nlevel=4\n");
    EXPECT_EQ(storage.open("juego.ini")->read("what", "level", 1), 5);
}

// A save that failed is written along by the next one that works, over the
// file's older value, and keys of the file stay.
TEST_F(Store, AFailedSaveIsWrittenAlongByTheNextThatWorks) {
    const fs::path folder = dir / "later";
    rt::IniStorage storage(folder.string(), nullptr);
    {
        auto f = storage.open("juego.ini");
        f->write("what", "level", 5);
        f->write("6", "cleared", 1);
    }
    fs::create_directories(folder);
    std::ofstream(folder / "juego.ini") << "[what]\nlevel=2\n[9]\ncleared=1\n";
    auto f = storage.open("juego.ini");
    EXPECT_EQ(f->read("what", "level", 1), 5);
    EXPECT_EQ(f->read("9", "cleared", 0), 1);
    f->write("7", "cleared", 1);
    f->close();
    rt::IniStorage next(folder.string(), nullptr);
    auto g = next.open("juego.ini");
    for (auto [section, key, value] : {std::tuple{"what", "level", 5},
                                       {"6", "cleared", 1},
                                       {"7", "cleared", 1},
                                       {"9", "cleared", 1}})
        EXPECT_EQ(g->read(section, key, 0), value) << section;
}

}  // namespace
