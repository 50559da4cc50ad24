#include "app/platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/shot_canvas.h"
#include "runtime/game.h"
#include "sdl/asset_files.h"
#if defined(__EMSCRIPTEN__)
#include "web/page.h"
#endif

namespace app {

namespace {

void plain_output(void*, int, SDL_LogPriority, const char* message) {
    std::fprintf(stderr, "%s\n", message);
}

}  // namespace

void log_plainly() {
#if !defined(__ANDROID__) && !defined(__IPHONEOS__)
    SDL_LogSetOutputFunction(plain_output, nullptr);
#endif
}

// The renderer goes before the surface or window it draws on, and all of them before SDL shuts
// down. Pointers that were never filled are null and skipped.
Platform::~Platform() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (!started_) return;
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

bool Platform::start(bool& headless, bool scripted) {
    // Set before anything can fail, so the destructor also shuts the libraries down after a start
    // that stopped halfway.
    started_ = true;
    if (headless) {
        // SDL reads the driver hints while it initialises, so they must be set before SDL_Init.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // A phone holds the game upright, and its back button goes back a screen
    // (the game decides; on the title it leaves).
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // These two stop SDL from making mouse events out of touches and touches out of mouse events,
    // so one tap is not reported twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 && !headless && scripted) {
        // A script needs no window: without a display it runs headless.
        SDL_Log("no display (%s): running the script headless", SDL_GetError());
        // The caller's flag changes too, so that a later open_canvas() given the same flag makes a
        // surface and not a window.
        headless = true;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    }
    // Runs only when the first attempt left no video: with the dummy driver for a script,
    // otherwise as a plain second try whose failure is final.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        SDL_Log("cannot start SDL: %s", SDL_GetError());
        return false;
    }
    if (TTF_Init() != 0) {
        SDL_Log("cannot start SDL_ttf: %s", TTF_GetError());
        return false;
    }
    // The game plays on without sound when there is no audio device.
    if (!headless) {
        audio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!audio_) SDL_Log("no sound: %s", SDL_GetError());
    }
    IMG_Init(IMG_INIT_PNG);
    return true;
}

bool Platform::open_canvas(bool headless, const rt::GameAssets& game, const sdl::AssetFiles& files,
                           double scale) {
    const double width = game.canvas.width;
    const double height = game.canvas.height;
    if (headless) {
        scale_ = scale > 0 ? scale : 1;
        make_offscreen(game.canvas, scale_, surface_, renderer_);
    } else {
        // The canvas at its own size where the desktop has room for it, with
        // some to spare for the window's frame; three quarters of it otherwise.
        // At its own size nothing is scaled, the cheapest to draw without a GPU.
        SDL_Rect usable{0, 0, 0, 0};
        const bool room = SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
                          usable.h >= int(height) + 48 && usable.w >= int(width);
        if (scale <= 0) scale = room ? 1.0 : 0.75;
        scale_ = scale;
#if defined(__ANDROID__) || defined(__IPHONEOS__)
        // The whole screen, the canvas letterboxed in it.
        const Uint32 flags = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_ALLOW_HIGHDPI;
#elif defined(__EMSCRIPTEN__)
        // SDL's software renderer fills a surface of the window's size in CSS
        // pixels: on a page without WebGL the canvas keeps that size, and the
        // browser stretches it over the page, where the pointer is mapped.
        const bool webgl = web::has_webgl();
        if (!webgl) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        const Uint32 flags = SDL_WINDOW_RESIZABLE | (webgl ? SDL_WINDOW_ALLOW_HIGHDPI : 0);
#else
        const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
        window_ = SDL_CreateWindow(game.window_title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, int(std::lround(width * scale)),
                                   int(std::lround(height * scale)), flags);
        if (window_) {
            if (!game.icon.empty()) {
                if (SDL_Surface* icon = IMG_Load_RW(files.open(game.icon), 1)) {
                    SDL_SetWindowIcon(window_, icon);
                    SDL_FreeSurface(icon);
                }
            }
            renderer_ = SDL_CreateRenderer(window_, -1,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (renderer_) SDL_RenderSetLogicalSize(renderer_, int(width), int(height));
    }
    if (!renderer_) {
        SDL_Log("cannot make a renderer: %s", SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

std::string Platform::find_assets_root() {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    return {};
#else
    if (package_paths) return {};
    std::string base;
    if (char* path = SDL_GetBasePath()) {
        base = path;
        SDL_free(path);
    }
    if (!base.empty() && base.back() != '/') base += '/';
    std::string installed = base + "../share/queharia/assets";
    if (base.size() >= 4 && base.compare(base.size() - 4, 4, "bin/") == 0)
        installed = base.substr(0, base.size() - 4) + "share/queharia/assets";
    for (const std::string& candidate : {base + "assets", installed})
        if (sdl::AssetFiles(candidate).exists("screens.toml")) return candidate;
    return base + "assets";
#endif
}

std::string Platform::data_folder(const std::string& asked, const rt::GameAssets& game) const {
    std::string path = asked;
    if (path.empty()) {
        // An empty XDG_DATA_HOME would put the folder at the root of the disk.
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !*xdg) unsetenv("XDG_DATA_HOME");
        char* pref = SDL_GetPrefPath(game.organisation.c_str(), game.application.c_str());
        if (!pref) {
            SDL_Log("no folder to save progress in (%s): playing without saving", SDL_GetError());
            return {};
        }
        path = pref;
        SDL_free(pref);
    }
    std::error_code ec;
    // With an error_code this does not throw, and a folder that already exists is no error.
    std::filesystem::create_directories(path, ec);
    if (ec)
        SDL_Log("%s: cannot make the folder (%s): playing without saving", path.c_str(),
                ec.message().c_str());
    return path;
}

}  // namespace app
