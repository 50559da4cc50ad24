// One frame of the level screen while a 409-character outcome is being typed,
// on the real fonts, pictures, screens and level content.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/level_set.h"
#include "flow/canvas.h"
#include "flow/game_state.h"
#include "game/tito_game.h"
#include "level/typewriter.h"
#include "long_outcome.h"
#include "runtime/ini_storage.h"
#include "runtime/kind_registry.h"
#include "runtime/picture_catalog.h"
#include "runtime/runtime.h"
#include "runtime/screen_table.h"
#include "runtime/trace.h"
#include "runtime/tracing_services.h"
#include "sdl/asset_files.h"
#include "sdl/canvas.h"
#include "sdl/font_set.h"
#include "support/offline_services.h"

namespace {

// The game's runtime on the real screens, fonts, pictures and levels, with
// the real renderer on an off-screen canvas as the window would have it.
struct LevelBench {
    OfflineServices offline;
    game::TitoGame tito;
    sdl::AssetFiles assets{GAME_ASSETS_OUT};
    sdl::FontSet fonts;
    content::LevelSet levels;
    flow::GameState game;
    rt::IniStorage storage{"", &offline.trace};
    std::unique_ptr<rt::Runtime> runtime;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdl::Canvas> canvas;
    bool ok = false;

    LevelBench() {
        // Left open: the fonts close when the benchmark ends.
        if (TTF_Init() != 0) return;
        std::vector<std::string> errors;
        tito.register_kinds(offline.kinds);
        offline.screens.load(assets, "screens.toml", offline.kinds, errors);
        offline.pictures.load(assets, tito.assets().optional_pictures, errors);
        fonts.load(assets, tito.assets().fonts, errors);
        levels.load(assets, "levels", errors);
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        offline.storage = &storage;
        offline.metrics = &fonts;
        runtime = std::make_unique<rt::Runtime>(offline.services());
        runtime->attach_state(game);
        runtime->provide(levels);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_Init(SDL_INIT_VIDEO);
        IMG_Init(IMG_INIT_PNG);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 600, 1024, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer) canvas = std::make_unique<sdl::Canvas>(renderer, assets, fonts, flow::canvas);
        ok = errors.empty() && canvas;
    }
    ~LevelBench() {
        canvas.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    void draw() { canvas->render(runtime->draw_list(), 300, 512); }
};

// With `drawn`, each frame is also carried out by the renderer.
void BM_LevelFrameWhileTyping(benchmark::State& state, bool drawn) {
    LevelBench b;
    if (!b.ok) {
        state.SkipWithError("cannot load the game's assets");
        return;
    }
    const std::string outcome = outcome_of_409_characters();
    const long typing_frames = 409 * 5 / 4 + 2;
    const auto answer = [&] {
        b.runtime->start("r_level");
        for (int i = 0; i < 14; ++i) b.runtime->frame({});
        b.game.outcomes[0] = outcome;
        b.runtime->frame({true, 300, 700});
        b.runtime->frame({false, 300, 700});
    };
    answer();
    if (b.game.option != 1) {
        state.SkipWithError("the level screen took no answer");
        return;
    }
    long typed = 0;
    for (auto _ : state) {
        if (++typed > typing_frames) {
            state.PauseTiming();
            answer();
            typed = 1;
            state.ResumeTiming();
        }
        b.runtime->frame({});
        if (drawn) b.draw();
        benchmark::DoNotOptimize(b.runtime->draw_list().commands.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_LevelFrameWhileTyping, logic, false);
BENCHMARK_CAPTURE(BM_LevelFrameWhileTyping, drawn, true);

// One drawn frame of the verdict's white flash over the level's scene, the
// stamp shrinking under it: the 45 frames after an answer, over and over.
void BM_LevelFrameDuringFlash(benchmark::State& state) {
    LevelBench b;
    if (!b.ok) {
        state.SkipWithError("cannot load the game's assets");
        return;
    }
    const auto answer = [&] {
        b.runtime->start("r_level");
        for (int i = 0; i < 14; ++i) {
            b.runtime->frame({});
            b.draw();
        }
        b.runtime->frame({true, 300, 700});
        b.draw();
        b.runtime->frame({false, 300, 700});
        b.draw();
    };
    long flashed = 45;
    for (auto _ : state) {
        if (++flashed > 45) {
            state.PauseTiming();
            answer();
            flashed = 1;
            state.ResumeTiming();
        }
        b.runtime->frame({});
        b.draw();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LevelFrameDuringFlash)->Unit(benchmark::kMicrosecond);

// Entering the level screen of the next level: its objects, its first frame
// and that frame drawn, which loads the level's picture strip.
void BM_EnterLevel(benchmark::State& state) {
    LevelBench b;
    if (!b.ok) {
        state.SkipWithError("cannot load the game's assets");
        return;
    }
    int level = 0;
    for (auto _ : state) {
        b.game.level = level % 100 + 1;
        ++level;
        b.runtime->start("r_level");
        b.runtime->frame({});
        b.draw();
    }
    state.counters["held_MiB"] = double(b.canvas->held_picture_bytes()) / (1 << 20);
}
BENCHMARK(BM_EnterLevel)->Unit(benchmark::kMillisecond);

}  // namespace
