// The whole game as a player's machine runs it: one process per run, driven
// by an automation script, watched from outside (tests/e2e/watched_run.h).
//
// Windowed runs need a display; tools/bench.sh starts Xvfb and selects SDL's
// software renderer. Without a display they are skipped with that advice.
//
//   BM_StartUpToFirstFrame     start, load every asset, present the first frame
//   BM_TypingFrame             CPU a frame while a 409-character outcome types
//   BM_PreviewFrame            CPU a frame while a long press shows a preview
//   BM_PeakMemoryAllLevels     peak resident memory after levels 1..100 and 10 pages
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "long_outcome.h"
#include "watched_run.h"

namespace {

namespace fs = std::filesystem;

struct Usage {
    bool ok = false;
    double wall_s = 0, cpu_s = 0, peak_mib = 0, mark_s = 0;
};

double monotonic_s() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// A private copy of the built game (binary and assets), so a benchmark can
// change its content without touching the build.
class GameCopy {
  public:
    GameCopy() {
        char name[] = "/tmp/queharia-bench-XXXXXX";
        dir_ = mkdtemp(name);
        fs::copy_file(GAME_BINARY, dir_ / "queharia");
        fs::copy(GAME_ASSETS_OUT, dir_ / "assets", fs::copy_options::recursive);
        fs::create_directories(dir_ / "data");
    }
    ~GameCopy() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir() const { return dir_; }
    fs::path assets() const { return dir_ / "assets"; }
    void open_every_level() const {
        std::ofstream ini(dir_ / "data" / "juego.ini");
        for (int i = 1; i <= 100; ++i) ini << "[" << i << "]\ncleared=1\n";
    }
    // `mark_s` is when the first trace line holding `mark` arrived.
    Usage run(const std::string& script, bool windowed, const std::string& mark = "") const {
        const fs::path file = dir_ / "bench.script";
        std::ofstream(file) << script;
        watched::WatchOptions options;
        options.binary = (dir_ / "queharia").string();
        options.script_path = file.string();
        options.data_dir = (dir_ / "data").string();
        options.platform = "android";
        options.headless = !windowed;
        options.err_path = "/dev/null";
        Usage u;
        const double start = monotonic_s();
        const watched::WatchedRun run = watched::run_watched(options, [&](std::string_view line) {
            if (u.mark_s == 0 && !mark.empty() && line.find(mark) != std::string_view::npos)
                u.mark_s = monotonic_s() - start;
        });
        u.wall_s = monotonic_s() - start;
        u.cpu_s = run.cpu_s;
        u.peak_mib = double(run.peak_kb) / 1024.0;
        u.ok = run.status == 0 && (mark.empty() || u.mark_s > 0);
        return u;
    }

  private:
    fs::path dir_;
};

bool has_display(benchmark::State& state, bool windowed) {
    if (!windowed || std::getenv("DISPLAY")) return true;
    state.SkipWithError("no display: run tools/bench.sh, which starts Xvfb");
    return false;
}

// Level 1's first outcome becomes 409 characters long.
void lengthen_first_outcome(const GameCopy& game) {
    const fs::path block = game.assets() / "levels" / "block_01.toml";
    std::ifstream in(block);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = std::regex_replace(all.str(), std::regex("\na1 = \"[^\"\n]*\""),
                                                "\na1 = \"" + outcome_of_409_characters() + "\"",
                                                std::regex_constants::format_first_only);
    std::ofstream(block) << text;
}

// Script steps from the title to level 1's screen, answered with option 1 in
// the screen's 15th frame, the first in which it takes an answer.
const char* answered_level_one =
    "tap 300 40\nframes 16\ntap 190 250\nframes 13\ntap 300 708\nframes 25\n";

// CPU a frame over `frames` frames: the run with them, less the run without.
void per_frame(benchmark::State& state, const GameCopy& game, const std::string& base, long frames,
               bool windowed) {
    double best = 1e9;
    for (auto _ : state) {
        const Usage without = game.run(base, windowed);
        const Usage with = game.run(base + "frames " + std::to_string(frames) + "\n", windowed);
        if (!without.ok || !with.ok) {
            state.SkipWithError("the game did not exit 0");
            return;
        }
        const double cpu = (with.cpu_s - without.cpu_s) / double(frames);
        best = std::min(best, cpu);
        state.SetIterationTime(cpu);
        state.counters["peak_MiB"] = with.peak_mib;
    }
    state.counters["best_ms"] = best * 1e3;
}

void BM_StartUpToFirstFrame(benchmark::State& state, bool windowed) {
    if (!has_display(state, windowed)) return;
    GameCopy game;
    double peak = 0;
    for (auto _ : state) {
        // The dump comes once the first frame has been drawn and presented.
        const Usage u = game.run("frames 1\ndump\n", windowed, "F1 global ");
        if (!u.ok) {
            state.SkipWithError("the game did not exit 0");
            return;
        }
        state.SetIterationTime(u.mark_s);
        state.counters["process_ms"] = u.wall_s * 1e3;
        state.counters["cpu_ms"] = u.cpu_s * 1e3;
        peak = std::max(peak, u.peak_mib);
    }
    state.counters["peak_MiB"] = peak;
}

void BM_TypingFrame(benchmark::State& state, bool windowed) {
    if (!has_display(state, windowed)) return;
    GameCopy game;
    game.open_every_level();
    lengthen_first_outcome(game);
    // 409 characters at four every five frames: 512 frames of typing.
    per_frame(state, game, answered_level_one, 480, windowed);
}

void BM_PreviewFrame(benchmark::State& state, bool windowed) {
    if (!has_display(state, windowed)) return;
    GameCopy game;
    game.open_every_level();
    per_frame(state, game, "tap 300 40\nframes 16\ndown 190 250\nframes 40\n", 480, windowed);
}

std::map<int, int> answer_key(const GameCopy& game) {
    std::map<int, int> key;
    std::ifstream in(game.assets() / "levels" / "answers.toml");
    for (std::string line; std::getline(in, line);) {
        int level = 0, option = 0;
        if (std::sscanf(line.c_str(), "%d = %d", &level, &option) == 2) key[level] = option;
    }
    return key;
}

// Every level from 1 to 100 by right answers and the next-level button,
// then the menu, every page of the level select screen and a preview on each.
std::string all_levels_and_pages(const GameCopy& game) {
    const auto key = answer_key(game);
    const double band_y[5] = {0, 708, 787, 866, 945};
    std::ostringstream s;
    s << "tap 300 40\nframes 16\ntap 190 250\n";
    for (int level = 1; level <= 100; ++level) {
        const int option = key.count(level) ? key.at(level) : 1;
        s << "frames 13\ntap 300 " << band_y[option] << "\n";
        s << "frames 41\ntap 560 990\nframes 5\n";
        s << (level < 100 ? "tap 450 800\n" : "tap 150 800\n");
    }
    s << "frames 20\n";
    for (int page = 1; page <= 10; ++page)
        s << "down 190 250\nframes 40\nup 300 450\ntap 540 510\nframes 20\n";
    return s.str();
}

void BM_PeakMemoryAllLevels(benchmark::State& state, bool windowed) {
    if (!has_display(state, windowed)) return;
    GameCopy game;
    game.open_every_level();
    const std::string script = all_levels_and_pages(game);
    for (auto _ : state) {
        const Usage u = game.run(script, windowed);
        if (!u.ok) {
            state.SkipWithError("the game did not exit 0");
            return;
        }
        state.SetIterationTime(u.wall_s);
        state.counters["peak_MiB"] = u.peak_mib;
        state.counters["cpu_s"] = u.cpu_s;
    }
}

// Headless, nothing is drawn: only start-up means the same there.
BENCHMARK_CAPTURE(BM_StartUpToFirstFrame, headless, false)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUpToFirstFrame, window, true)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypingFrame, window, true)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PreviewFrame, window, true)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemoryAllLevels, window, true)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
