#include "app/session.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>

#include "app/frame_pacer.h"
#include "app/pointer_feed.h"
#include "flow/game_kinds.h"
#include "sdl/canvas.h"
#include "sdl/font_set.h"
#include "sdl/sdl_links.h"
#include "sdl/sdl_sound.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr const char* sound_names[] = {"sou_music0", "sou_button", "sou_next", "sou_correcto",
                                       "sou_incorrecto"};

fs::path executable_dir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path();
    if (char* base = SDL_GetBasePath()) {
        fs::path p(base);
        SDL_free(base);
        return p;
    }
    return fs::current_path();
}

}  // namespace

Session::Session(Options options) : options_(std::move(options)) {}

Session::~Session() {
    runtime_.reset();
    canvas_.reset();
    fonts_.reset();
    links_.reset();
    sound_.reset();
    base_sound_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

std::string Session::find_assets_dir() const {
    const fs::path dir = executable_dir();
    for (const fs::path& candidate : {dir / "assets", dir / ".." / "share" / "queharia" / "assets"})
        if (fs::exists(candidate / "screens.toml")) return fs::weakly_canonical(candidate).string();
    return (dir / "assets").string();
}

std::string Session::find_data_dir() const {
    if (!options_.data_dir.empty()) return options_.data_dir;
    // An empty XDG_DATA_HOME would put the folder at the root of the disk.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !*xdg) unsetenv("XDG_DATA_HOME");
    char* pref = SDL_GetPrefPath("titostudio", "queharia");
    if (!pref) {
        std::fprintf(stderr, "no folder to save progress in (%s): playing without saving\n",
                     SDL_GetError());
        return {};
    }
    std::string path(pref);
    SDL_free(pref);
    return path;
}

int Session::run() {
    std::vector<ScriptCommand> script;
    if (!options_.script.empty()) {
        std::string error;
        if (!load_script(options_.script, script, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    if (const int status = start(); status != 0) return status;
    return options_.script.empty() ? run_window() : run_script(script);
}

int Session::start() {
    if (!options_.trace.empty()) {
        if (options_.trace == "-") {
            trace_.set_output(&std::cout);
        } else {
            trace_file_.open(options_.trace, std::ios::binary | std::ios::trunc);
            if (!trace_file_) {
                std::fprintf(stderr, "%s: cannot write the trace file\n", options_.trace.c_str());
                return 2;
            }
            trace_.set_output(&trace_file_);
        }
    }
    if (options_.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 && !options_.headless &&
        !options_.script.empty()) {
        // A script needs no window: without a display it runs headless.
        std::fprintf(stderr, "no display (%s): running the script headless\n", SDL_GetError());
        options_.headless = true;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "cannot start SDL_ttf: %s\n", TTF_GetError());
        return 1;
    }
    // The game plays on without sound when there is no audio device.
    if (!options_.headless && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        std::fprintf(stderr, "no sound: %s\n", SDL_GetError());
    IMG_Init(IMG_INIT_PNG);

    assets_dir_ = find_assets_dir();
    std::vector<std::string> errors;
    flow::register_game_kinds(kinds_);
    screens_.load(assets_dir_ + "/screens.toml", kinds_, errors);
    pictures_.load(assets_dir_, errors);
    fonts_ = std::make_unique<sdl::FontSet>();
    fonts_->load(assets_dir_, errors);
    for (const char* name : sound_names) {
        const std::string path = assets_dir_ + "/sounds/" + name + ".ogg";
        if (!fs::exists(path)) errors.push_back(path + ": missing asset (rebuild the sounds)");
    }
    const std::string settings =
        options_.settings.empty() ? assets_dir_ + "/settings.ini" : options_.settings;
    data_.load(assets_dir_, settings, errors);
    if (!errors.empty()) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }

    game_.platform = options_.platform.value_or(sdl::platform_kind());
    game_.seed = options_.seed.value_or(std::random_device{}());

    if (options_.headless) {
        base_sound_ = std::make_unique<rt::SilentSound>();
        base_links_ = std::make_unique<rt::NullLinks>(game_.platform);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, int(rt::World::canvas_width),
                                                  int(rt::World::canvas_height), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    } else {
        auto sound = std::make_unique<sdl::SdlSound>(assets_dir_);
        sound->open();
        sdl_sound_ = sound.get();
        base_sound_ = std::move(sound);
        base_links_ = std::make_unique<sdl::SdlLinks>(game_.platform);
        // The canvas at its own size where the desktop has room for it, with
        // some to spare for the window's frame; three quarters of it otherwise.
        // At its own size nothing is scaled, the cheapest to draw without a GPU.
        SDL_Rect usable{0, 0, 0, 0};
        const bool room = SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
                          usable.h >= int(rt::World::canvas_height) + 48 &&
                          usable.w >= int(rt::World::canvas_width);
        const double scale = room ? 1.0 : 0.75;
        window_ = SDL_CreateWindow("¿Qué haría Tito?", SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, int(rt::World::canvas_width * scale),
                                   int(rt::World::canvas_height * scale),
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_) {
            if (SDL_Surface* icon = IMG_Load((assets_dir_ + "/icon/icon-64.png").c_str())) {
                SDL_SetWindowIcon(window_, icon);
                SDL_FreeSurface(icon);
            }
            renderer_ = SDL_CreateRenderer(window_, -1,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (renderer_)
            SDL_RenderSetLogicalSize(renderer_, int(rt::World::canvas_width),
                                     int(rt::World::canvas_height));
    }
    if (!renderer_) {
        std::fprintf(stderr, "cannot make a renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    canvas_ = std::make_unique<sdl::Canvas>(renderer_, assets_dir_, *fonts_);

    const std::string data_dir = find_data_dir();
    if (!data_dir.empty()) {
        std::error_code ec;
        fs::create_directories(data_dir, ec);
        if (ec)
            std::fprintf(stderr, "%s: cannot make the folder (%s): playing without saving\n",
                         data_dir.c_str(), ec.message().c_str());
    }
    storage_ = std::make_unique<rt::IniStorage>(data_dir, &trace_);
    sound_ = std::make_unique<rt::TracingSound>(*base_sound_, trace_);
    links_ = std::make_unique<rt::TracingLinks>(*base_links_, trace_);

    rt::Services services;
    services.sound = sound_.get();
    services.storage = storage_.get();
    services.links = links_.get();
    services.metrics = fonts_.get();
    services.pictures = &pictures_;
    services.kinds = &kinds_;
    services.screens = &screens_;
    services.trace = &trace_;
    runtime_ = std::make_unique<rt::Runtime>(game_, services);
    data_.provide_to(*runtime_);
    runtime_->start("title");
    return 0;
}

int Session::run_script(const std::vector<ScriptCommand>& script) {
    using T = ScriptCommand::Type;
    rt::Pointer pointer;
    std::ostream* out =
        trace_.enabled()
            ? (trace_file_.is_open() ? static_cast<std::ostream*>(&trace_file_) : &std::cout)
            : nullptr;
    // In a window every frame is drawn and presented, unpaced unless asked,
    // so a script shows what a player sees and measures what a frame costs.
    std::optional<FramePacer> pacer;
    if (options_.pace > 0 && !options_.headless) pacer.emplace(options_.pace);
    auto frame = [&] {
        runtime_->frame(pointer);
        if (options_.headless) return;
        SDL_PumpEvents();
        if (canvas_->render(runtime_->draw_list(), runtime_->overlay_width(),
                            runtime_->overlay_height()))
            SDL_RenderPresent(renderer_);
        if (pacer) pacer->wait();
    };
    for (const ScriptCommand& c : script) {
        switch (c.type) {
            case T::frames:
                for (long i = 0; i < c.count; ++i) frame();
                break;
            case T::down:
            case T::move:
            case T::up:
                pointer.x = c.x;
                pointer.y = c.y;
                if (c.type != T::move) pointer.down = c.type == T::down;
                frame();
                break;
            case T::tap:
                pointer = {true, c.x, c.y};
                frame();
                pointer.down = false;
                frame();
                break;
            case T::dump:
                if (out) runtime_->dump(*out);
                break;
            case T::draws:
                if (out) runtime_->dump_draws(*out);
                break;
            case T::shot: {
                canvas_->render(runtime_->draw_list(), runtime_->overlay_width(),
                                runtime_->overlay_height());
                std::string error;
                if (!canvas_->save_png(c.file, error))
                    std::fprintf(stderr, "script:%d: cannot save %s: %s\n", c.line, c.file.c_str(),
                                 error.c_str());
                break;
            }
            case T::quit:
                return 0;
        }
    }
    return 0;
}

int Session::run_window() {
    PointerFeed feed;
    bool running = true;
    bool finger_down = false;
    FramePacer pacer(60);
    auto inside = [](double x, double y) {
        return x >= 0 && y >= 0 && x < rt::World::canvas_width && y < rt::World::canvas_height;
    };
    auto clamp = [](double& x, double& y) {
        x = std::clamp(x, 0.0, rt::World::canvas_width - 1);
        y = std::clamp(y, 0.0, rt::World::canvas_height - 1);
    };
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    if (sdl_sound_) sdl_sound_->pause_all();
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    if (sdl_sound_) sdl_sound_->resume_all();
                    break;
                case SDL_RENDER_TARGETS_RESET:
                case SDL_RENDER_DEVICE_RESET:
                    canvas_->invalidate();
                    break;
                case SDL_WINDOWEVENT:
                    // The window's pixels are gone or moved: draw it whole again.
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                        e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                        e.window.event == SDL_WINDOWEVENT_RESTORED ||
                        e.window.event == SDL_WINDOWEVENT_SHOWN)
                        canvas_->invalidate();
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && sdl_sound_)
                        sdl_sound_->pause_all();
                    if (e.window.event == SDL_WINDOWEVENT_RESTORED && sdl_sound_)
                        sdl_sound_->resume_all();
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                case SDL_MOUSEMOTION: {
                    // A tap arrives as a finger too; take the finger.
                    if (e.button.which == SDL_TOUCH_MOUSEID || finger_down) break;
                    double x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
                    double y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
                    const bool left =
                        e.type != SDL_MOUSEMOTION && e.button.button == SDL_BUTTON_LEFT;
                    if (left && e.type == SDL_MOUSEBUTTONDOWN && !inside(x, y))
                        break;  // a press on the letterbox bars
                    clamp(x, y);
                    if (left && e.type == SDL_MOUSEBUTTONDOWN) {
                        feed.down(x, y);
                    } else if (left && e.type == SDL_MOUSEBUTTONUP) {
                        feed.up(x, y);
                    } else {
                        feed.move(x, y);
                    }
                    break;
                }
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                case SDL_FINGERMOTION: {
                    // With a logical size set, SDL hands fingers over already
                    // normalised to the canvas, clamped to its edges: an edge
                    // value is a touch on the letterbox bars.
                    const float fx = e.tfinger.x, fy = e.tfinger.y;
                    double x = fx * rt::World::canvas_width;
                    double y = fy * rt::World::canvas_height;
                    if (e.type == SDL_FINGERDOWN) {
                        if (fx <= 0 || fx >= 1 || fy <= 0 || fy >= 1) break;
                    } else if (!finger_down) {
                        break;
                    }
                    clamp(x, y);
                    if (e.type == SDL_FINGERDOWN) {
                        finger_down = true;
                        feed.down(x, y);
                    } else if (e.type == SDL_FINGERUP) {
                        finger_down = false;
                        feed.up(x, y);
                    } else {
                        feed.move(x, y);
                    }
                    break;
                }
                default:
                    break;
            }
        }
        runtime_->frame(feed.next());
        if (canvas_->render(runtime_->draw_list(), runtime_->overlay_width(),
                            runtime_->overlay_height()))
            SDL_RenderPresent(renderer_);
        pacer.wait();
    }
    return 0;
}

}  // namespace app
