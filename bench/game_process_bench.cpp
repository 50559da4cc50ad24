// The whole game as a player's machine runs it: one process per run, driven
// by an automation script, watched from outside (tests/e2e/watched_run.h).
// Each windowed figure runs unpaced and paced at 60 Hz (the game's
// absolute-deadline limiter after each present, the music playing), and is
// set beside floors measured in the same run, each iteration paired with a
// run of its own: bench/floor.c, a program that clears, or clears and copies
// one level picture, or redraws one band of a kept frame, or only wakes, on
// the same renderer. The paced figures players meet run on SDL's software
// renderer and on its GL one (Mesa's llvmpipe under Xvfb: a desktop without
// a GPU driver), each ratio beside its target.
//
// Windowed runs need a display; tools/bench.sh starts Xvfb and selects SDL's
// software renderer. Without a display they are skipped with that advice.
//
//   BM_Floor                   CPU a frame of the floor programs
//   BM_StartUpToFirstFrame     start, load every asset, present the first frame
//   BM_TypingFrame             CPU a frame while a 409-character outcome types
//   BM_PreviewFrame            CPU a frame while a long press shows a preview
//   BM_RestFrame               CPU a frame of the level select with nothing pressed
//   BM_FlashFrame              CPU a frame of the verdict's white flash
//   BM_PeakMemoryAllLevels     peak resident memory after levels 1..100 and 10 pages

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "long_outcome.h"
#include "watched_run.h"

namespace {

namespace fs = std::filesystem;

constexpr int pace_hz = 60;

enum class Renderer { software, gl };

const char* renderer_name(Renderer r) {
    return r == Renderer::gl ? "GL" : "software";
}

// The environment a windowed run starts with: tools/bench.sh selects the
// software renderer for all; GL takes the default framebuffer back.
std::vector<std::string> with_renderer(Renderer r, std::vector<std::string> args) {
    if (r == Renderer::software) return args;
    std::vector<std::string> env = {"/usr/bin/env", "-u", "SDL_FRAMEBUFFER_ACCELERATION",
                                    "SDL_RENDER_DRIVER=opengl"};
    env.insert(env.end(), args.begin(), args.end());
    return env;
}

struct Usage {
    bool ok = false;
    double wall_s = 0, cpu_s = 0, peak_mib = 0, mark_s = 0;
    double steady_mib = 0;  // the median resident size over the run's second half
    std::vector<watched::MemorySample> samples;
    std::vector<long> marks;  // the frames of the lines that hold `frame_mark`

    // CPU a frame from frame `from` to frame `to`, read from the scheduler
    // as the lines came: start-up and exit, which vary more than frames, stay out.
    std::optional<double> frame_ms(long from, long to) const {
        if (to <= from) return {};
        auto cpu_at = [&](long frame) -> std::optional<long long> {
            for (const watched::MemorySample& m : samples)
                if (m.frame >= frame && m.cpu_ns >= 0) return m.cpu_ns;
            return {};
        };
        const auto a = cpu_at(from), b = cpu_at(to);
        if (!a || !b) return {};
        return double(*b - *a) / 1e6 / double(to - from);
    }
};

long frame_of(std::string_view line) {
    if (line.size() < 2 || line[0] != 'F') return -1;
    return std::strtol(std::string(line.substr(1, line.find(' '))).c_str(), nullptr, 10);
}

double monotonic_s() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// `mark_s` is when the first output line holding `mark` arrived.
Usage run_program(const std::vector<std::string>& args, const std::string& mark,
                  const std::string& frame_mark = "") {
    Usage u;
    const double start = monotonic_s();
    watched::WatchedRun run = watched::run_program(args, "/dev/null", [&](std::string_view line) {
        if (u.mark_s == 0 && !mark.empty() && line.find(mark) != std::string_view::npos)
            u.mark_s = monotonic_s() - start;
        if (!frame_mark.empty() && line.find(frame_mark) != std::string_view::npos)
            if (const long f = frame_of(line); f > 0 && (u.marks.empty() || u.marks.back() != f))
                u.marks.push_back(f);
    });
    u.wall_s = monotonic_s() - start;
    u.cpu_s = run.cpu_s;
    u.peak_mib = double(run.peak_kb) / 1024.0;
    std::vector<long> rss;
    for (size_t i = run.memory.size() / 2; i < run.memory.size(); ++i)
        rss.push_back(run.memory[i].rss_kb);
    if (!rss.empty()) {
        std::nth_element(rss.begin(), rss.begin() + long(rss.size() / 2), rss.end());
        u.steady_mib = double(rss[rss.size() / 2]) / 1024.0;
    }
    u.ok = run.status == 0 && (mark.empty() || u.mark_s > 0);
    u.samples = std::move(run.memory);
    return u;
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
    Renderer renderer = Renderer::software;
    Usage run(const std::string& script, bool windowed, bool paced = false,
              const std::string& mark = "", double scale = 0,
              const std::string& frame_mark = "") const {
        const fs::path file = dir_ / "bench.script";
        std::ofstream(file) << script;
        std::vector<std::string> args = {
            (dir_ / "queharia").string(), "--script",   file.string(), "--trace", "-", "--data-dir",
            (dir_ / "data").string(),     "--platform", "android",     "--seed",  "1"};
        if (!windowed) args.push_back("--headless");
        if (paced) args.insert(args.end(), {"--pace", std::to_string(pace_hz)});
        if (scale > 0) args.insert(args.end(), {"--scale", std::to_string(scale)});
        return run_program(with_renderer(renderer, args), mark, frame_mark);
    }

  private:
    fs::path dir_;
};

enum class Floor { clear, picture, band, idle };

// What a frame is set beside: a floor on a renderer, with the music playing
// as the game plays it or not, and the most the ratio to it may be.
struct FloorOf {
    Floor kind = Floor::clear;
    Renderer renderer = Renderer::software;
    bool music = false;
    std::optional<double> target;
};

FloorOf plain(Floor kind) {
    FloorOf f;
    f.kind = kind;
    return f;
}

std::string music_file() {
    const std::string ogg = GAME_ASSETS_OUT "/sounds/sou_music0.ogg";
    return fs::exists(ogg) ? ogg : GAME_ASSETS_OUT "/sounds/sou_music0.flac";
}

// The floor: `frames` frames of it. It says "F<n> presented" after its first
// frame and every 60th.
Usage run_floor(long frames, const FloorOf& f, bool paced, const std::string& mark = "") {
    static const char* modes[] = {"clear", "picture", "band", "idle"};
    std::vector<std::string> args = {FLOOR_BINARY, std::to_string(frames), "--mode",
                                     modes[int(f.kind)]};
    if (f.kind != Floor::clear)
        args.insert(args.end(), {"--picture", GAME_ASSETS_OUT "/pictures/s_1.png"});
    if (f.music) args.insert(args.end(), {"--music", music_file()});
    if (paced) args.insert(args.end(), {"--pace", std::to_string(pace_hz)});
    return run_program(with_renderer(f.renderer, args), mark);
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Figure {
    std::string name;
    double ms = 0;
    std::optional<double> floor_ms;
    std::string floor_name;
    std::optional<double> ratio;  // when not ms / floor_ms: the median of paired runs' ratios
    std::optional<double> target;
};

// Every figure of the run, printed as one table when the run ends.
struct Figures {
    std::vector<Figure> rows;
    ~Figures() {
        if (rows.empty()) return;
        std::printf("\n%-44s %9s %8s %-16s  %s\n", "figure", "ms", "÷ floor", "target", "floor");
        for (const Figure& f : rows) {
            if (f.floor_ms && *f.floor_ms > 0) {
                const double ratio = f.ratio ? *f.ratio : f.ms / *f.floor_ms;
                char target[32] = "";
                if (f.target)
                    std::snprintf(target, sizeof target, "<= %.1f %s", *f.target,
                                  ratio <= *f.target ? "met" : "MISSED");
                std::printf("%-44s %9.3f %8.2f %-16s  %s (%.3f ms)\n", f.name.c_str(), f.ms, ratio,
                            target, f.floor_name.c_str(), *f.floor_ms);
            } else {
                std::printf("%-44s %9.3f %8s %-16s  %s\n", f.name.c_str(), f.ms, "", "",
                            f.floor_name.c_str());
            }
        }
    }
} figures;

void record(benchmark::State& state, const std::string& name, double ms,
            std::optional<double> floor_ms = {}, const std::string& floor_name = "",
            std::optional<double> ratio = {}, std::optional<double> target = {}) {
    state.counters["ms"] = ms;
    if (ratio)
        state.counters["x_floor"] = *ratio;
    else if (floor_ms && *floor_ms > 0)
        state.counters["x_floor"] = ms / *floor_ms;
    figures.rows.push_back({name, ms, floor_ms, floor_name, ratio, target});
}

const char* pacing_name(bool paced) {
    return paced ? "paced" : "unpaced";
}

bool has_display(benchmark::State& state, bool windowed) {
    if (!windowed || std::getenv("DISPLAY")) return true;
    state.SkipWithError("no display: run tools/bench.sh, which starts Xvfb");
    return false;
}

long frames_for(bool paced) {
    return paced ? 240 : 480;
}

// CPU a frame of one run of a floor: from its 60th frame, once it has
// settled, to `frames` later; a few frames more so that it is still running
// when the last mark is read.
std::optional<double> floor_run_ms(const FloorOf& f, bool paced) {
    const long frames = frames_for(paced);
    const Usage u = run_floor(60 + frames + 10, f, paced);
    if (!u.ok) return {};
    return u.frame_ms(60, 60 + frames);
}

// CPU a frame of a floor over a run, measured once a run.
double floor_frame_ms(Floor kind, bool paced) {
    static std::map<std::pair<Floor, bool>, double> measured;
    const auto key = std::make_pair(kind, paced);
    if (auto it = measured.find(key); it != measured.end()) return it->second;
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) {
        const auto ms = floor_run_ms(plain(kind), paced);
        if (!ms) return 0;
        runs.push_back(*ms);
    }
    return measured[key] = median(runs);
}

// Wall time from the start to the first present of the picture floor.
double floor_first_frame_ms() {
    static double best = 0;
    if (best > 0) return best;
    for (int i = 0; i < 10; ++i) {
        const Usage u = run_floor(1, plain(Floor::picture), false, "F1 presented");
        if (!u.ok) return 0;
        best = i == 0 ? u.mark_s * 1e3 : std::min(best, u.mark_s * 1e3);
    }
    return best;
}

std::string floor_name(const FloorOf& f, bool paced) {
    static const char* names[] = {"clear", "clear + picture", "one band of a kept frame", "idle"};
    return std::string(renderer_name(f.renderer)) + " " + names[int(f.kind)] +
           (f.music ? " + music" : "") + ", " + pacing_name(paced);
}

void BM_Floor(benchmark::State& state, Floor kind, bool paced) {
    if (!has_display(state, true)) return;
    double ms = 0;
    for (auto _ : state) {
        ms = floor_frame_ms(kind, paced);
        if (ms <= 0) {
            state.SkipWithError("the floor program failed");
            return;
        }
        state.SetIterationTime(ms / 1e3);
    }
    record(state, "floor " + floor_name(plain(kind), paced), ms);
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
const char* answering_level_one = "tap 300 40\nframes 16\ntap 190 250\nframes 13\ntap 300 708\n";
const std::string answered_level_one = std::string(answering_level_one) + "frames 25\n";

// CPU a frame over `frames` frames after `base`, between two dumps, the
// median of the iterations, beside each floor given. Each iteration runs the
// floors right after the game, and each ratio is the median of the pairs'
// ratios: the machine's load, which drifts over a run, weighs on both sides
// of each pair alike.
void per_frame(benchmark::State& state, const std::string& name, GameCopy& game,
               const std::string& base, long frames, bool paced,
               const std::vector<FloorOf>& floors) {
    std::vector<double> runs;
    std::vector<std::vector<double>> floor_ms(floors.size()), ratios(floors.size());
    const std::string script =
        base + "dump\nframes " + std::to_string(frames) + "\ndump\nframes 10\n";
    game.renderer = floors.front().renderer;
    for (auto _ : state) {
        const Usage u = game.run(script, true, paced, "", 0, " global ");
        const auto ms = u.marks.size() == 2 ? u.frame_ms(u.marks[0], u.marks[1]) : std::nullopt;
        if (!u.ok || !ms) {
            state.SkipWithError("the game did not exit 0, or its marks were not read");
            return;
        }
        for (size_t i = 0; i < floors.size(); ++i) {
            const auto f = floor_run_ms(floors[i], paced);
            if (!f || *f <= 0) {
                state.SkipWithError("the floor did not exit 0, or its marks were not read");
                return;
            }
            floor_ms[i].push_back(*f);
            ratios[i].push_back(*ms / *f);
        }
        runs.push_back(*ms);
        state.SetIterationTime(*ms / 1e3);
        state.counters["peak_MiB"] = u.peak_mib;
    }
    for (size_t i = 0; i < floors.size(); ++i)
        record(state, name + ", " + renderer_name(floors[i].renderer) + ", " + pacing_name(paced),
               median(runs), median(floor_ms[i]), floor_name(floors[i], paced) + ", paired",
               median(ratios[i]), floors[i].target);
}

void BM_StartUpToFirstFrame(benchmark::State& state, bool windowed) {
    if (!has_display(state, windowed)) return;
    GameCopy game;
    double peak = 0, best = 1e9;
    for (auto _ : state) {
        // The dump comes once the first frame has been drawn and presented.
        const Usage u = game.run("frames 1\ndump\n", windowed, false, "F1 global ");
        if (!u.ok) {
            state.SkipWithError("the game did not exit 0");
            return;
        }
        state.SetIterationTime(u.mark_s);
        state.counters["process_ms"] = u.wall_s * 1e3;
        state.counters["cpu_ms"] = u.cpu_s * 1e3;
        peak = std::max(peak, u.peak_mib);
        best = std::min(best, u.mark_s * 1e3);
    }
    state.counters["peak_MiB"] = peak;
    if (windowed)
        record(state, "first presented frame", best, floor_first_frame_ms(),
               "first frame of clear + picture");
}

// The targets are for the paced frames, as a player's screen paces them.
// Beside the software renderer's clear floors, which the retained canvas
// beats, are floors that keep the last frame too: one that redraws a band
// and one that only wakes.
void BM_TypingFrame(benchmark::State& state, bool paced, Renderer r) {
    if (!has_display(state, true)) return;
    GameCopy game;
    game.open_every_level();
    lengthen_first_outcome(game);
    std::vector<FloorOf> floors = {
        {Floor::picture, r, false, paced ? 1.5 : std::optional<double>{}}};
    if (paced && r == Renderer::software) floors.push_back({Floor::band, r, false, 1.5});
    // 409 characters at four every five frames: 512 frames of typing.
    per_frame(state, "typing frame", game, answered_level_one, frames_for(paced), paced, floors);
}

void BM_PreviewFrame(benchmark::State& state, bool paced) {
    if (!has_display(state, true)) return;
    GameCopy game;
    game.open_every_level();
    per_frame(state, "preview frame", game, "tap 300 40\nframes 16\ndown 190 250\nframes 40\n",
              frames_for(paced), paced, {plain(Floor::picture)});
}

// The level select screen with nothing pressed, once its opening flash is
// gone: nothing on it moves. Its floors play the music as the game does.
// With the music switched off by its toggle as well: what is left is the
// game's own frame, the wake-up of each paced frame and the sound device's.
void BM_RestFrame(benchmark::State& state, bool paced, bool music, Renderer r) {
    if (!has_display(state, true)) return;
    GameCopy game;
    game.open_every_level();
    const std::optional<double> target = paced && music ? std::optional<double>{0.5} : std::nullopt;
    std::vector<FloorOf> floors = {{Floor::clear, r, music, target}};
    if (paced && music && r == Renderer::software) floors.push_back({Floor::idle, r, true, 1.2});
    per_frame(state, music ? "frame at rest" : "frame at rest, music off", game,
              music ? "tap 300 40\nframes 60\n" : "tap 300 40\nframes 20\ntap 540 60\nframes 60\n",
              240, paced, floors);
}

// The white flash over the scene after an answer: 45 of its 49 frames. Its
// target is the GL renderer's only: on the software renderer it is retired.
void BM_FlashFrame(benchmark::State& state, bool paced, Renderer r) {
    if (!has_display(state, true)) return;
    GameCopy game;
    game.open_every_level();
    const std::optional<double> target =
        paced && r == Renderer::gl ? std::optional<double>{3.0} : std::nullopt;
    per_frame(state, "verdict flash frame", game, answering_level_one, 45, paced,
              {{Floor::picture, r, false, target}});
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

// At `scale` 2 the window is twice the canvas and draws the 2x pictures.
void BM_PeakMemoryAllLevels(benchmark::State& state, bool windowed, double scale) {
    if (!has_display(state, windowed)) return;
    GameCopy game;
    game.open_every_level();
    const std::string script = all_levels_and_pages(game);
    double peak = 0, steady = 0;
    for (auto _ : state) {
        const Usage u = game.run(script, windowed, false, "", scale);
        if (!u.ok) {
            state.SkipWithError("the game did not exit 0");
            return;
        }
        state.SetIterationTime(u.wall_s);
        state.counters["peak_MiB"] = u.peak_mib;
        state.counters["steady_MiB"] = u.steady_mib;
        state.counters["cpu_s"] = u.cpu_s;
        peak = u.peak_mib;
        steady = u.steady_mib;
    }
    const std::string at = scale > 1 ? " at scale " + std::to_string(int(scale)) : "";
    figures.rows.push_back({"peak RSS after all levels" + at + ", MiB", peak, {}, "", {}, {}});
    figures.rows.push_back(
        {"steady RSS (median, second half)" + at + ", MiB", steady, {}, "", {}, {}});
}

BENCHMARK_CAPTURE(BM_Floor, clear, Floor::clear, false)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Floor, picture, Floor::picture, false)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Floor, clear_paced, Floor::clear, true)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Floor, picture_paced, Floor::picture, true)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// Headless, nothing is drawn: only start-up means the same there.
BENCHMARK_CAPTURE(BM_StartUpToFirstFrame, headless, false)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUpToFirstFrame, window, true)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypingFrame, window, false, Renderer::software)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypingFrame, window_paced, true, Renderer::software)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypingFrame, gl_paced, true, Renderer::gl)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PreviewFrame, window, false)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PreviewFrame, window_paced, true)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RestFrame, window, false, true, Renderer::software)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RestFrame, window_paced, true, true, Renderer::software)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RestFrame, window_paced_music_off, true, false, Renderer::software)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RestFrame, gl_paced, true, true, Renderer::gl)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FlashFrame, window, false, Renderer::software)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FlashFrame, window_paced, true, Renderer::software)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FlashFrame, gl_paced, true, Renderer::gl)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemoryAllLevels, window, true, 0)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemoryAllLevels, window_2x, true, 2)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
