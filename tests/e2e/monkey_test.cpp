// The monkey run: the real game on long random pointer scripts, on every
// platform, with a fresh data folder and with every level open. Each run must
// exit cleanly, see every screen, keep juego.ini readable without losing a
// cleared level, and not grow in memory once it has been over every screen
// and its caches have filled.
//
// MONKEY_FRAMES sets the frames of each run (default 250000).
#include <gtest/gtest.h>

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "game_run.h"
#include "monkey_script.h"
#include "watched_run.h"

namespace {

constexpr const char* screens[] = {"title", "r_levels", "r_level", "r_esp_level"};

// GCC says so by a macro, clang by a feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MONKEY_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(MONKEY_UNDER_ASAN)
// ASan's quarantine and shadow memory grow with every free for a long while:
// the sanitizer build reports the figures, and LeakSanitizer judges leaks.
constexpr bool judge_memory = false;
#else
constexpr bool judge_memory = true;
#endif
constexpr long memory_margin_kb = 4 * 1024;

long frames_per_run() {
    const char* env = std::getenv("MONKEY_FRAMES");
    if (!env || !*env) return 250'000;
    char* end = nullptr;
    const long n = std::strtol(env, &end, 10);
    return *end == '\0' && n > 0 ? n : 250'000;
}

struct Case {
    unsigned long seed;
    const char* platform;
    bool every_level_open;
};

std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << "seed " << c.seed << " on " << c.platform
              << (c.every_level_open ? " with every level open" : " from a fresh folder");
}

// Cleared flags of a juego.ini (none if there is no file yet): level -> value as written.
std::map<int, std::string> cleared_flags(const std::string& path, std::string& error) {
    std::map<int, std::string> out;
    if (!std::filesystem::exists(path)) return out;
    CSimpleIniA ini;
    if (ini.LoadFile(path.c_str()) < 0) {
        error = path + ": does not parse";
        return out;
    }
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    for (const auto& s : sections) {
        const std::string name = s.pItem;
        if (name == "what") continue;
        char* end = nullptr;
        const long level = std::strtol(name.c_str(), &end, 10);
        if (*end != '\0' || level < 1 || level > 100) {
            error = path + ": unexpected section [" + name + "]";
            continue;
        }
        if (const char* v = ini.GetValue(name.c_str(), "cleared")) out[int(level)] = v;
    }
    return out;
}

// What the trace says about a run.
struct TraceSummary {
    std::map<std::string, long> first_visit;  // screen -> its first frame
    std::map<std::string, long> visits;
    std::map<std::pair<std::string, std::string>, std::string> juego_writes;  // last value
    std::set<int> pages_opened;  // pages of the levels opened (what/level writes)
    long lines = 0;

    void read(std::string_view line) {
        ++lines;
        const long frame = std::strtol(std::string(line.substr(1)).c_str(), nullptr, 10);
        std::istringstream s{std::string(line)};
        std::string f, what, file, section, key, value;
        s >> f >> what;
        if (what == "screen") {
            std::string name;
            s >> name;
            first_visit.emplace(name, frame);
            ++visits[name];
        } else if (what == "write") {
            s >> file >> section >> key >> value;
            if (file != "juego.ini") return;
            juego_writes[{section, key}] = value;
            if (section == "what" && key == "level") {
                const long level = std::strtol(value.c_str(), nullptr, 10);
                if (level >= 1 && level <= 100) pages_opened.insert(int((level - 1) / 10 + 1));
            }
        }
    }
};

std::string every_level_open() {
    std::string ini;
    for (int i = 1; i <= 100; ++i) ini += "[" + std::to_string(i) + "]\ncleared=1\n";
    return ini;
}

class MonkeyRun : public ::testing::TestWithParam<Case> {};

TEST_P(MonkeyRun, SurvivesAndKeepsProgress) {
    const Case c = GetParam();
    const long frames = frames_per_run();
    std::cout << "monkey: " << c << ", " << frames << " frames (seed " << c.seed << ")\n";
    monkey::ScriptStats stats;
    TempDir work;
    const std::string shot = work.file("shot.png");
    const std::string script = monkey::make_script(c.seed, frames, &stats, shot);
    ASSERT_EQ(stats.frames, frames);
    const std::string data = work.file("data");
    std::filesystem::create_directories(data);
    work.write("monkey.script", script);
    if (c.every_level_open) work.write("data/juego.ini", every_level_open());
    std::string error;
    const auto before = cleared_flags(work.file("data/juego.ini"), error);

    TraceSummary trace;
    const watched::WatchedRun run =
        watched::run_watched({.binary = GAME_BINARY,
                              .script_path = work.file("monkey.script"),
                              .data_dir = data,
                              .platform = c.platform,
                              .seed = c.seed,
                              .err_path = work.file("err.txt")},
                             [&](std::string_view line) { trace.read(line); });

    // Keeps the script of a failing run for replaying by hand.
    const auto keep_script = [&] {
        const std::string kept = ::testing::TempDir() + "monkey-" + std::to_string(c.seed) + "-" +
                                 c.platform + ".script";
        std::ofstream(kept) << script;
        return "script kept at " + kept;
    };

    ASSERT_EQ(run.status, 0) << c << "\n" << run.err << keep_script();
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err << keep_script();
    EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err << keep_script();
    EXPECT_EQ(run.last_frame, frames) << "the trace stops early";
    if (stats.shots > 0) {
        std::ifstream png(shot, std::ios::binary);
        std::string magic(8, '\0');
        png.read(magic.data(), 8);
        EXPECT_EQ(magic, "\x89PNG\r\n\x1a\n") << "no picture from the last shot";
    }

    for (const char* screen : screens)
        EXPECT_TRUE(trace.first_visit.count(screen)) << c << ": never on " << screen;
    std::cout << "monkey: " << trace.lines << " trace lines, " << stats.commands << " commands, "
              << stats.dumps << " dumps;";
    for (const auto& [screen, n] : trace.visits) std::cout << " " << screen << " x" << n;
    std::cout << "; pages opened from:";
    for (int page : trace.pages_opened) std::cout << " " << page;
    std::cout << "\n";

    // juego.ini still reads, keeps every cleared level, and holds what was written last.
    error.clear();
    const auto after = cleared_flags(work.file("data/juego.ini"), error);
    EXPECT_EQ(error, "") << keep_script();
    for (const auto& [level, value] : before) {
        if (value != "1") continue;
        EXPECT_EQ(after.count(level) ? after.at(level) : "", "1")
            << c << ": level " << level << " lost its cleared flag";
    }
    CSimpleIniA ini;
    ini.LoadFile(work.file("data/juego.ini").c_str());
    for (const auto& [where, value] : trace.juego_writes) {
        const char* stored = ini.GetValue(where.first.c_str(), where.second.c_str());
        EXPECT_EQ(stored ? stored : "(missing)", value)
            << c << ": juego.ini [" << where.first << "] " << where.second
            << " is not what was written last";
    }

    // The first half is the warm-up: every screen seen, and the canvas's
    // pictures and the text caches filled to their bounds. From there on the
    // resident size must not settle above where the warm-up settled. Each
    // stretch of frames counts by its lowest sample, so that a picture being
    // decoded or a shot being written at the moment of a sample is no growth.
    long warm = frames / 2;
    for (const char* screen : screens)
        if (trace.first_visit.count(screen)) warm = std::max(warm, trace.first_visit.at(screen));
    constexpr long stretch = 5'000;
    std::map<long, long> settled;  // stretch -> its lowest RSS
    watched::MemorySample last;
    long warm_rss = 0;
    size_t samples = 0;
    for (const auto& m : run.memory) {
        // Samples once the last frame has been traced see the process tear down
        // (and, in the sanitizer build, the leak check at exit), not the game.
        if (m.frame >= frames) break;
        ++samples;
        last = m;
        if (m.frame < warm) warm_rss = m.rss_kb;
        const long key = m.frame < warm ? -1 - m.frame / stretch : (m.frame - warm) / stretch;
        auto [it, fresh] = settled.emplace(key, m.rss_kb);
        if (!fresh) it->second = std::min(it->second, m.rss_kb);
    }
    long warm_level = 0, later_level = 0;
    for (const auto& [key, rss] : settled) {
        long& level = key < 0 ? warm_level : later_level;
        level = std::max(level, rss);
    }
    ASSERT_GT(warm_level, 0) << "no memory sample in the warm-up";
    ASSERT_GT(later_level, 0) << "no memory sample after frame " << warm;
    std::cout << "monkey: RSS " << warm_rss << " kB at frame " << warm << " (after the warm-up, "
              << "which settled at most at " << warm_level << " kB), settled at most at "
              << later_level << " kB after it, " << last.rss_kb << " kB at frame " << last.frame
              << "; VmHWM " << last.hwm_kb << " kB; " << samples << " samples"
              << (judge_memory ? "" : " (sanitizer build: reported only)") << "\n";
    if (judge_memory) {
        EXPECT_LE(later_level, warm_level + memory_margin_kb)
            << c << ": memory grows after the warm-up";
    }
}

INSTANTIATE_TEST_SUITE_P(Monkey, MonkeyRun,
                         ::testing::Values(Case{1, "other", false}, Case{2, "android", true},
                                           Case{3, "ios", false}, Case{4, "other", true}),
                         [](const auto& info) {
                             return std::string(info.param.platform) + "_seed" +
                                    std::to_string(info.param.seed);
                         });

}  // namespace
