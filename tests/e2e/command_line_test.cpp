// How the binary meets a bad command line, a bad script and missing assets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game_run.h"

namespace fs = std::filesystem;

// The cases cover a value outside the known set, a negative and a non-numeric seed, an unknown
// option, an option with its value left off and an empty value. Each gets its own run.
TEST(CommandLine, BadOptionsPrintTheUsageAndExit2) {
    const std::vector<std::vector<std::string>> cases = {
        {"--platform", "windows"}, {"--seed", "-1"}, {"--seed", "abc"}, {"--bogus"}, {"--data-dir"},
        {"--settings", ""}};
    for (const auto& args : cases) {
        RunOptions o;
        // Cleared because the first case passes its own --platform.
        o.platform = "";
        o.extra_args = args;
        GameRun run = run_game("frames 1\n", o);
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_NE(run.err.find("usage: queharia"), std::string::npos) << run.err;
        EXPECT_TRUE(run.lines.empty()) << "no frame may run";
    }
}

// The generator is seeded and never drawn from: the usage says so rather than promise a
// choice the option does not make.
TEST(CommandLine, TheUsageSaysTheSeedChangesNothing) {
    RunOptions o;
    o.extra_args = {"--help"};
    GameRun run = run_game("", o);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("--seed N  seeds the random generator; nothing in the game draws "
                           "from it,\n            so today it changes nothing"),
              std::string::npos)
        << run.out;
    const std::string script = "tap 300 500\nframes 30\ndump\n";
    std::string first;
    // 4294967295 is 2^32 - 1, the largest 32-bit unsigned value, so both ends of the seed's range
    // above 0 are tried.
    for (const char* seed : {"1", "4294967295"}) {
        RunOptions s;
        s.extra_args = {"--seed", seed};
        const GameRun r = run_game(script, s);
        // The first run becomes the reference and so matches itself; the comparison that counts is
        // the second seed's.
        if (first.empty()) first = r.out;
        EXPECT_EQ(r.out, first) << "--seed " << seed;
    }
}

TEST(CommandLine, ScriptErrorsNameTheLineAndExit2BeforeAnyFrame) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"frames 2\njump 1 2\n", "script:2: unknown command \"jump\""},
        {"# fine\n\ntap 300\n", "script:3: tap takes two numbers"},
        {"frames -1\n", "script:1: frames takes one whole number"},
        {"frames 1.5\n", "script:1: frames takes one whole number"},
        {"frames 2\nframes  10000001\n",
         "script:2: \"frames  10000001\": frames takes at most 10000000 frames a command"},
        {"down 1e999 3\n", "script:1: down takes two numbers"},
        {"up nan 3\n", "script:1: up takes two numbers"},
        {"dump now\n", "script:1: dump takes nothing after it"},
        {"shot\n", "script:1: shot takes one file name"},
    };
    for (const Case& c : cases) {
        GameRun run = run_game(c.script);
        EXPECT_EQ(run.status, 2) << c.script;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.lines.empty()) << c.script;
    }
}

// What is not a script file is refused as a missing one is, before any frame:
// a folder would read as an empty script, a device as one or as no end.
TEST(CommandLine, AScriptThatIsNotAReadableFileIsAScriptError) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("folder.script"));
    dir.write("locked.script", "frames 1\n");
    std::filesystem::permissions(dir.file("locked.script"), std::filesystem::perms::none);
    const struct {
        std::string path, said;
    } cases[] = {
        {"/nonexistent/file.script", "(No such file or directory)"},
        {dir.file("folder.script"), "(it is a folder)"},
        {"/dev/null", "(it is not a file)"},
        // Unreadable even to root: reading it fails.
        {"/proc/self/mem", "(Input/output error)"},
        // Readable to root all the same.
        {::geteuid() == 0 ? "" : dir.file("locked.script"), "(Permission denied)"},
    };
    for (const auto& c : cases) {
        if (c.path.empty()) continue;
        RunOptions o;
        o.extra_args = {"--script", c.path};
        GameRun run = run_game("", o);
        EXPECT_EQ(run.status, 2) << c.path;
        EXPECT_NE(run.err.find("script:0: cannot read the script file " + c.path + " " + c.said),
                  std::string::npos)
            << run.err;
        EXPECT_TRUE(run.lines.empty()) << c.path << ": no frame may run";
    }
}

// Every line here ends in CRLF, so a carriage return left on a command or its number would make
// the run fail.
TEST(CommandLine, QuitStopsTheScriptAndCommentsAndCrlfAreFine) {
    GameRun run = run_game("# a comment\r\nframes 3\r\ndump\r\nquit\r\nframes 100\r\ndump\r\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // Two dumps are in the script, but only the one before quit may print.
    EXPECT_EQ(run.count(" global "), 1u);
    EXPECT_EQ(run.global().at("level"), "1");
    // The space after F3 is part of the match: it keeps a later frame, such as F30, from passing.
    EXPECT_EQ(run.with(" global ").front().substr(0, 3), "F3 ");
}

TEST(CommandLine, AShotWritesAPngOfTheCanvas) {
    TempDir dir;
    GameRun run = run_game("frames 2\nshot " + dir.file("title.png") + "\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string png = dir.read("title.png");
    // The size fields end at byte 23, so a shorter file must stop the test before be32 reads past
    // its end.
    ASSERT_GT(png.size(), 24u);
    // A PNG's first byte is 0x89, not a letter; the three letters follow it.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Width and height from the IHDR chunk.
    auto be32 = [&](size_t at) {
        // Each char goes through uint8_t first, since a signed char of 0x80 or more would spread
        // its sign over the upper bits. The highest byte comes first: 0, 0, 2, 88 give 2 * 256 +
        // 88 = 600.
        return (unsigned(uint8_t(png[at])) << 24) | (unsigned(uint8_t(png[at + 1])) << 16) |
               (unsigned(uint8_t(png[at + 2])) << 8) | unsigned(uint8_t(png[at + 3]));
    };
    // The 8-byte signature, 4-byte chunk length and 4-byte chunk type come first, so the width
    // starts at 16 and the height at 20.
    EXPECT_EQ(be32(16), 600u);
    EXPECT_EQ(be32(20), 1024u);
}

// A copy of the game whose assets miss one file.
TEST(CommandLine, AMissingAssetPrintsItsPathAndExits1) {
    const struct {
        const char* file;
        const char* said;
    } cases[] = {
        {"sounds/sou_next.ogg", "sounds/sou_next.flac or .ogg: missing asset"},
        {"sounds/sou_music0.ogg", "sounds/sou_music0.flac or .ogg: missing asset"},
        {"fonts/fonts.toml", "fonts/fonts.toml"},
        {"screens.toml", "screens.toml"},
        {"pictures/pictures.toml", "pictures/pictures.toml"},
        {"pictures/s_level.png", "pictures/s_level.png"},
    };
    for (const auto& c : cases) {
        const char* missing = c.file;
        GameCopy game;
        ASSERT_TRUE(fs::remove(fs::path(game.assets()) / missing)) << missing;
        // A sound is either form: one the build left from another (a build
        // folder that once made the music Ogg) would stand in for it.
        if (const fs::path p = missing; p.parent_path() == "sounds")
            for (const char* form : {".flac", ".ogg"})
                fs::remove(fs::path(game.assets()) / fs::path(p).replace_extension(form));
        RunOptions o;
        o.binary = game.binary();
        GameRun run = run_game("frames 1\n", o);
        EXPECT_EQ(run.status, 1) << missing;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_TRUE(run.lines.empty()) << "no frame may run";
    }
}

// A name that the game's code and a data file share, misspelt in the file:
// the game stops at start and says where, instead of showing an empty screen
// or falling back on another font.
TEST(CommandLine, AMisspeltNameInTheDataStopsTheGameWithItsFileAndLine) {
    const struct {
        const char* file;
        const char* from;
        const char* to;
        const char* at_its_line;  // said after "FILE:LINE: " of the misspelt name, if anything
        const char* also;
    } cases[] = {
        {"screens.toml", "[[r_esp_level]]", "[[r_esp_levl]]", "no screen is called \"r_esp_levl\"",
         "screens.toml:1: no screen \"r_esp_level\""},
        {"fonts/fonts.toml", "[f_gd_small]", "[f_gd_smal]", "no font is called \"f_gd_smal\"",
         "no table [f_gd_small]"},
        {"pictures/pictures.toml", "[s_locked]", "[s_lockd]", nullptr,
         "pictures.toml:1: no picture \"s_locked\": the game draws it"},
    };
    for (const auto& c : cases) {
        GameCopy game;
        const fs::path path = fs::path(game.assets()) / c.file;
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        std::string edited = text.str();
        const size_t first = edited.find(c.from);
        ASSERT_NE(first, std::string::npos) << c.from;
        const long line = 1 + std::count(edited.begin(), edited.begin() + long(first), '\n');
        // Replaces every occurrence, so no correct copy of the name remains. None of the
        // replacements contains the text searched for, so the loop ends.
        for (size_t at = first; at != std::string::npos; at = edited.find(c.from, at + 1))
            edited.replace(at, std::string(c.from).size(), c.to);
        // The temporary stream closes at the end of the statement, so the edit is written before
        // the game starts.
        std::ofstream(path, std::ios::trunc) << edited;
        RunOptions o;
        o.binary = game.binary();
        GameRun run = run_game("frames 1\n", o);
        EXPECT_EQ(run.status, 1) << c.file;
        // The text in also is expected in every case; the one with file and line only where the
        // case gives it.
        std::vector<std::string> said{c.also};
        if (c.at_its_line)
            said.push_back(path.filename().string() + ":" + std::to_string(line) + ": " +
                           c.at_its_line);
        for (const std::string& s : said)
            EXPECT_NE(run.err.find(s), std::string::npos) << s << " in\n" << run.err;
        EXPECT_TRUE(run.lines.empty()) << "no frame may run";
    }
}
