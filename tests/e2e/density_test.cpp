// The game at a display's density: the same game at every output scale, drawn
// sharper where the output has the pixels for it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "level_script.h"
#include "playthrough_plan.h"

using namespace level_e2e;
using namespace playthrough;

namespace fs = std::filesystem;

namespace {

constexpr const char* scales[] = {"1", "2", "2.6"};

// The width and height of a PNG, from its header.
std::pair<unsigned, unsigned> png_size(const std::string& png) {
    if (png.size() < 24 || png.substr(1, 3) != "PNG") return {0, 0};
    auto be32 = [&](size_t at) {
        return (unsigned(uint8_t(png[at])) << 24) | (unsigned(uint8_t(png[at + 1])) << 16) |
               (unsigned(uint8_t(png[at + 2])) << 8) | unsigned(uint8_t(png[at + 3]));
    };
    return {be32(16), be32(20)};
}

// A picture as grey levels.
struct Grey {
    int w = 0, h = 0;
    std::vector<double> v;
    double at(int x, int y) const { return v[size_t(y) * size_t(w) + size_t(x)]; }
};

Grey grey_of(SDL_Surface* s) {
    Grey g;
    SDL_Surface* argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (!argb) return g;
    g.w = argb->w;
    g.h = argb->h;
    g.v.resize(size_t(g.w) * size_t(g.h));
    for (int y = 0; y < g.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        for (int x = 0; x < g.w; ++x) {
            const Uint32 p = row[x];
            g.v[size_t(y) * size_t(g.w) + size_t(x)] =
                0.299 * ((p >> 16) & 0xff) + 0.587 * ((p >> 8) & 0xff) + 0.114 * (p & 0xff);
        }
    }
    SDL_FreeSurface(argb);
    return g;
}

// A shot read back, stretched (bilinear, as a display stretches the canvas)
// to `w` x `h` when it is not that size.
Grey read_shot(const std::string& path, int w, int h) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return {};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb && (argb->w != w || argb->h != h)) {
        SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (big && SDL_SoftStretchLinear(argb, nullptr, big, nullptr) != 0) {
            SDL_FreeSurface(big);
            big = nullptr;
        }
        SDL_FreeSurface(argb);
        argb = big;
    }
    Grey g = grey_of(argb);
    if (argb) SDL_FreeSurface(argb);
    return g;
}

// Edge contrast of an area (in output pixels): the mean of the steepest
// hundredth of the grey steps between neighbours. Soft edges spread a step
// over several pixels and so make each step smaller.
double edge_contrast(const Grey& g, int x0, int y0, int x1, int y1) {
    std::vector<double> steps;
    for (int y = y0; y + 1 < y1; ++y)
        for (int x = x0; x + 1 < x1; ++x) {
            steps.push_back(std::fabs(g.at(x + 1, y) - g.at(x, y)));
            steps.push_back(std::fabs(g.at(x, y + 1) - g.at(x, y)));
        }
    if (steps.empty()) return 0;
    const size_t top = std::max<size_t>(1, steps.size() / 100);
    std::nth_element(steps.begin(), steps.begin() + long(top), steps.end(), std::greater<>());
    double sum = 0;
    for (size_t i = 0; i < top; ++i) sum += steps[i];
    return sum / double(top);
}

}  // namespace

// One script at each scale: every screen, a long-press preview, a page turn,
// then every option of a few levels: the traces, the draw lists in them and so
// the typewriter's line breaks are those of scale 1. That the measures of every
// text stay those of scale 1 is the unit tests' TextScale.
TEST(Density, EveryScreenAndAFewLevelsTraceAndDrawAsAtScaleOne) {
    const auto records = level_records();
    const auto key = answer_key();
    ASSERT_FALSE(records.empty());
    Script visit;
    visit.frames(2).draws();
    visit.tap(300, 40).frames(16).draws().dump();
    visit.down(190, 250).frames(25).draws().move(190, 300).frames(2).draws();
    visit.up(190, 300).frames(2).draws();
    visit.tap(540, 510).frames(5).draws().tap(60, 510).frames(5).draws();
    visit.tap(60, 60).frames(10).draws().dump();
    visit.tap(300, 900).frames(2).draws();
    visit.text += "key escape\n";
    ++visit.frame;
    visit.frames(2).draws();
    std::vector<int> levels;
    for (const auto& [level, rec] : records)
        if (levels.size() < 6 && level == int(levels.size()) + 1) levels.push_back(level);
    ASSERT_EQ(levels.size(), 6u) << "levels 1 to 6 have records";
    const Job job = plan("ios", levels, records, key, "", visit);

    std::vector<GameRun> runs;
    for (const char* scale : scales) {
        TempDir data;
        open_every_level(data);
        RunOptions options;
        options.platform = job.platform;
        options.data_dir = data.path();
        options.extra_args = {"--scale", scale};
        runs.push_back(run_game(job.script, options));
        ASSERT_EQ(runs.back().status, 0) << "scale " << scale << "\n" << runs.back().err;
    }

    // The script goes where it means to at scale 1.
    const GameRun& one = runs.front();
    std::vector<std::string> screens;
    for (const std::string& l : one.with(" screen ")) screens.push_back(l.substr(l.find(' ') + 1));
    std::vector<std::string> want = {"screen title",    "screen r_levels", "screen r_esp_level",
                                     "screen r_levels", "screen title",    "screen r_levels"};
    want.resize(want.size() + job.plays.size() + 1, "screen r_level");
    EXPECT_EQ(screens, want) << one.out;
    const Trace base(one);
    for (const Play& p : job.plays) {
        std::string typed;
        for (const std::string& line : base.outcome_lines(p.typed)) typed += line;
        EXPECT_EQ(typed, p.outcome + " ") << "level " << p.level << " option " << p.option;
    }

    for (size_t k = 1; k < runs.size(); ++k) {
        const std::string at = std::string("at scale ") + scales[k] + ": ";
        EXPECT_EQ(runs[k].err, one.err) << at << "what the game says";
        const Trace tr(runs[k]);
        for (const Play& p : job.plays)
            for (long f : {p.answered, p.typed - 1, p.typed})
                EXPECT_EQ(tr.outcome_lines(f), base.outcome_lines(f))
                    << at << "the lines of level " << p.level << " option " << p.option
                    << " in frame F" << f - p.answered << " of the answer";
        // The rest of the trace, line by line: the first difference is enough.
        const auto& a = one.lines;
        const auto& b = runs[k].lines;
        const auto diff = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
        EXPECT_TRUE(diff.first == a.end() && diff.second == b.end())
            << at << "scale 1 has \"" << (diff.first == a.end() ? "(the end)" : *diff.first)
            << "\" where this one has \"" << (diff.second == b.end() ? "(the end)" : *diff.second)
            << "\"";
    }
}

TEST(Density, AShotAtAScaleIsThatManyTimesTheCanvas) {
    const struct {
        const char* scale;
        unsigned w, h;
    } cases[] = {{"1", 600, 1024}, {"2", 1200, 2048}, {"2.6", 1560, 2662}, {"0.5", 300, 512}};
    for (const auto& c : cases) {
        TempDir dir;
        RunOptions o;
        o.extra_args = {"--scale", c.scale};
        const GameRun run = run_game("frames 2\nshot " + dir.file("title.png") + "\n", o);
        ASSERT_EQ(run.status, 0) << c.scale << "\n" << run.err;
        EXPECT_EQ(png_size(dir.read("title.png")), std::make_pair(c.w, c.h)) << c.scale;
    }
}

TEST(Density, ABadScaleIsRefusedWithWhatItTakes) {
    for (const char* bad : {"0", "0.4", "4.5", "-2", "abc", "2x", "nan", "inf", ""}) {
        RunOptions o;
        o.extra_args = {"--scale", bad};
        const GameRun run = run_game("frames 1\n", o);
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_NE(run.err.find("--scale"), std::string::npos) << bad << ": " << run.err;
        EXPECT_TRUE(run.lines.empty()) << bad << ": no frame may run";
    }
}

// The level screen at rest, shot at scale 1 (and stretched as a display would
// stretch it) and at scale 2: the second draws its text from a font twice the
// size and its picture from the 2x file, so its edges are steeper.
TEST(Density, TheLevelScreenAtScaleTwoIsSharperThanScaleOneStretched) {
    ASSERT_EQ(SDL_Init(0), 0);
    Script s;
    s.open_level(1);
    const std::string script = s.until(s.level_frame(60)).text;
    TempDir dir;
    for (const char* scale : {"1", "2"}) {
        RunOptions o;
        o.extra_args = {"--scale", scale};
        const GameRun run =
            run_game(script + "shot " + dir.file(std::string("level_") + scale + ".png") + "\n", o);
        ASSERT_EQ(run.status, 0) << scale << "\n" << run.err;
    }
    const Grey stretched = read_shot(dir.file("level_1.png"), 1200, 2048);
    const Grey sharp = read_shot(dir.file("level_2.png"), 1200, 2048);
    ASSERT_EQ(stretched.w, 1200);
    ASSERT_EQ(sharp.w, 1200);
    // Areas in canvas units: the question's lines, the first option's, the scene.
    const struct {
        const char* what;
        int x0, y0, x1, y1;
    } areas[] = {{"the question", 40, 520, 560, 625},
                 {"the first option", 20, 690, 400, 726},
                 {"the scene", 0, 6, 600, 466}};
    for (const auto& a : areas) {
        const double soft = edge_contrast(stretched, a.x0 * 2, a.y0 * 2, a.x1 * 2, a.y1 * 2);
        const double crisp = edge_contrast(sharp, a.x0 * 2, a.y0 * 2, a.x1 * 2, a.y1 * 2);
        std::printf("edge contrast of %s: %.1f at scale 2, %.1f at scale 1 stretched\n", a.what,
                    crisp, soft);
        EXPECT_GT(crisp, soft * 1.2) << a.what;
    }
    SDL_Quit();
}

// A 2x picture missing from the assets: the 1x one is drawn in its place, and
// the game runs as it would.
TEST(Density, AMissingTwicePictureIsDrawnFromItsOwnSize) {
    GameCopy game;
    fs::remove(fs::path(game.assets()) / "pictures/s_level@2x.png");
    fs::remove(fs::path(game.assets()) / "pictures/s_1@2x.png");
    Script s;
    s.open_level(1);
    const std::string script = s.until(s.level_frame(30)).text;
    TempDir dir;
    std::string first;
    for (const char* scale : {"1", "2"}) {
        RunOptions o;
        o.binary = game.binary();
        o.extra_args = {"--scale", scale};
        const GameRun run = run_game(script + "draws\nshot " + dir.file("level.png") + "\n", o);
        ASSERT_EQ(run.status, 0) << scale << "\n" << run.err;
        EXPECT_EQ(run.err, "") << scale;
        if (first.empty()) first = run.out;
        EXPECT_EQ(run.out, first) << scale;
        EXPECT_EQ(png_size(dir.read("level.png")).first, scale[0] == '1' ? 600u : 1200u);
    }
}

// Moments of each kind of drawing, shot at scale 1 (stretched) and at scale 2:
// the two show the same things in the same places, only sharper at 2.
TEST(Density, AShotAtScaleTwoShowsWhatScaleOneShows) {
    ASSERT_EQ(SDL_Init(0), 0);
    Script typing;
    typing.open_level(1);
    typing.answer(2);
    typing.frames(25);
    Script stamp;
    stamp.open_level(1);
    stamp.answer(2);
    stamp.frames(3);
    Script flash;
    flash.open_level(1);
    flash.frames(3);
    const struct {
        const char* what;
        std::string script;
    } cases[] = {
        {"the title", "frames 2\n"},
        {"a level screen as it opens", flash.text},
        {"an outcome being typed", typing.text},
        {"the stamp as it lands", stamp.text},
        {"a preview that follows the finger",
         "tap 300 40\nframes 16\ndown 190 250\nframes 20\nmove 260 330\nframes 2\n"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        for (const char* scale : {"1", "2"}) {
            RunOptions o;
            o.extra_args = {"--scale", scale};
            const GameRun run =
                run_game(c.script + "shot " + dir.file(std::string(scale) + ".png") + "\n", o);
            ASSERT_EQ(run.status, 0) << c.what << " at " << scale << "\n" << run.err;
        }
        // Brought down to scale 1, where sharpness no longer tells them apart.
        const Grey one = read_shot(dir.file("1.png"), 600, 1024);
        const Grey two = read_shot(dir.file("2.png"), 600, 1024);
        ASSERT_EQ(one.v.size(), two.v.size()) << c.what;
        double sum = 0;
        for (size_t i = 0; i < one.v.size(); ++i) sum += std::fabs(one.v[i] - two.v[i]);
        const double mean = sum / double(one.v.size());
        std::printf("mean grey difference, %s: %.2f\n", c.what, mean);
        EXPECT_LT(mean, 3.5) << c.what;
    }
    SDL_Quit();
}
