// One frame of the level screen while a 409-character outcome is being typed,
// on the real fonts, pictures, screens and level content.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "content/level_set.h"
#include "flow/game_kinds.h"
#include "level/typewriter.h"
#include "runtime/ini_storage.h"
#include "runtime/kind_registry.h"
#include "runtime/picture_catalog.h"
#include "runtime/runtime.h"
#include "runtime/screen_table.h"
#include "runtime/trace.h"
#include "runtime/tracing_services.h"
#include "sdl/canvas.h"
#include "sdl/font_set.h"
#include "support/offline_services.h"

namespace {

// The longest outcome the game allows, in the words of an outcome.
std::string outcome_of_409_characters() {
    const std::string sentence =
        "Tito mira el tornillo que le ha sobrado, lo guarda en el bolsillo «por si acaso» y "
        "sigue con la estantería como si nada, que ya encontrará dónde va. ";
    std::string text;
    while (level::char_count(text) < 409) text += sentence;
    while (level::char_count(text) > 409) {
        do text.pop_back();
        while ((static_cast<unsigned char>(text.back()) & 0xC0) == 0x80);
    }
    if (text.back() == ' ') text.back() = '.';
    return text;
}

// With `drawn`, each frame is also carried out by the real renderer on the
// off-screen canvas, as the window would.
void BM_LevelFrameWhileTyping(benchmark::State& state, bool drawn) {
    // Left open: the fonts close when this function ends.
    if (TTF_Init() != 0) {
        state.SkipWithError("cannot start SDL_ttf");
        return;
    }
    const std::string assets = GAME_ASSETS_OUT;
    std::vector<std::string> errors;
    OfflineServices offline;
    flow::register_game_kinds(offline.kinds);
    offline.screens.load(assets + "/screens.toml", offline.kinds, errors);
    offline.pictures.load(assets, errors);
    sdl::FontSet fonts;
    fonts.load(assets, errors);
    content::LevelSet levels;
    levels.load(assets + "/levels", errors);
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());

    rt::GameState game;
    rt::IniStorage storage("", &offline.trace);
    offline.storage = &storage;
    offline.metrics = &fonts;
    rt::Runtime runtime(game, offline.services());
    runtime.provide(levels);

    const std::string outcome = outcome_of_409_characters();
    const long typing_frames = 409 * 5 / 4 + 2;
    const auto answer = [&] {
        runtime.start("r_level");
        for (int i = 0; i < 14; ++i) runtime.frame({});
        game.a[0] = outcome;
        runtime.frame({true, 300, 700});
        runtime.frame({false, 300, 700});
    };
    answer();
    if (game.option != 1) {
        state.SkipWithError("the level screen took no answer");
        return;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(SDL_INIT_VIDEO);
    IMG_Init(IMG_INIT_PNG);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 600, 1024, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    sdl::Canvas canvas(renderer, assets, fonts);
    long typed = 0;
    for (auto _ : state) {
        if (++typed > typing_frames) {
            state.PauseTiming();
            answer();
            typed = 1;
            state.ResumeTiming();
        }
        runtime.frame({});
        if (drawn) canvas.render(runtime.draw_list(), 300, 512);
        benchmark::DoNotOptimize(runtime.draw_list().commands.data());
    }
    state.SetItemsProcessed(state.iterations());
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK_CAPTURE(BM_LevelFrameWhileTyping, logic, false);

// Entering the level screen of the next level: its objects, its first frame
// and that frame drawn, which loads the level's picture strip.
void BM_EnterLevel(benchmark::State& state) {
    if (TTF_Init() != 0) {
        state.SkipWithError("cannot start SDL_ttf");
        return;
    }
    const std::string assets = GAME_ASSETS_OUT;
    std::vector<std::string> errors;
    OfflineServices offline;
    flow::register_game_kinds(offline.kinds);
    offline.screens.load(assets + "/screens.toml", offline.kinds, errors);
    offline.pictures.load(assets, errors);
    sdl::FontSet fonts;
    fonts.load(assets, errors);
    content::LevelSet levels;
    levels.load(assets + "/levels", errors);
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    rt::GameState game;
    rt::IniStorage storage("", &offline.trace);
    offline.storage = &storage;
    offline.metrics = &fonts;
    rt::Runtime runtime(game, offline.services());
    runtime.provide(levels);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(SDL_INIT_VIDEO);
    IMG_Init(IMG_INIT_PNG);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 600, 1024, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    sdl::Canvas canvas(renderer, assets, fonts);
    int level = 0;
    for (auto _ : state) {
        game.level = level % 100 + 1;
        ++level;
        runtime.start("r_level");
        runtime.frame({});
        canvas.render(runtime.draw_list(), 300, 512);
    }
    state.counters["held_MiB"] = double(canvas.held_picture_bytes()) / (1 << 20);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_EnterLevel)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelFrameWhileTyping, drawn, true);

}  // namespace
