#include "app/session.h"

#include <SDL.h>

#include <iostream>
#include <random>

#include "app/loaded_assets.h"
#include "app/script_driver.h"
#include "app/shot_canvas.h"
#include "app/window_loop.h"
#include "runtime/ini_storage.h"
#include "runtime/runtime.h"
#include "runtime/tracing_services.h"
#include "sdl/canvas.h"
#include "sdl/sdl_links.h"
#if defined(__ANDROID__) || defined(__IPHONEOS__)
#include "phone/phone_links.h"
#endif
#include "sdl/sdl_messages.h"
#include "sdl/sdl_sound.h"
#if defined(__EMSCRIPTEN__)
#include "web/page.h"
#include "web/page_assets.h"
#include "web/synced_storage.h"
#include "web/web_links.h"
#endif

namespace app {

Session::Session(Options options) : options_(std::move(options)) {}

Session::~Session() {
    driver_.reset();
    loop_.reset();
    runtime_.reset();
    shots_.reset();
    canvas_.reset();
    links_.reset();
    sound_.reset();
    base_sound_.reset();
    assets_.reset();
}

int Session::run() {
    if (const int status = begin(); status != 0) return status;
    if (scripted()) return play_script();
    while (frame()) loop_->wait_for_next();
    return 0;
}

int Session::begin() {
    if (scripted()) {
        std::string error;
        if (!load_script(options_.script, script_, error)) {
            SDL_Log("%s", error.c_str());
            return 2;
        }
    }
    return start();
}

int Session::play_script() {
    for (;;)
        if (const std::optional<int> status = continue_script()) return *status;
}

std::optional<int> Session::continue_script() {
    std::ostream* out =
        trace_.enabled()
            ? (trace_file_.is_open() ? static_cast<std::ostream*>(&trace_file_) : &std::cout)
            : nullptr;
    if (!driver_)
        driver_ = std::make_unique<ScriptDriver>(*runtime_, *canvas_, platform_.renderer(),
                                                 platform_.window(), out, options_.headless,
                                                 options_.pace, shots_.get());
    const std::optional<int> status = driver_->resume(script_);
    if (out) out->flush();
    return status;
}

bool Session::frame() {
    if (!loop_)
        loop_ = std::make_unique<WindowLoop>(*runtime_, *canvas_, platform_.renderer(),
                                             platform_.window(), sdl_sound_);
    return loop_->frame();
}

void Session::show() const {
    canvas_->render(runtime_->draw_list(), runtime_->overlay_width(), runtime_->overlay_height());
    SDL_RenderPresent(platform_.renderer());
}

void Session::dump(std::ostream& out) const {
    if (runtime_) runtime_->dump(out);
}

bool Session::open_trace() {
    if (options_.trace.empty()) return true;
    if (options_.trace == "-") {
        trace_.set_output(&std::cout);
        return true;
    }
    trace_file_.open(options_.trace, std::ios::binary | std::ios::trunc);
    if (!trace_file_) {
        SDL_Log("%s: cannot write the trace file", options_.trace.c_str());
        return false;
    }
    trace_.set_output(&trace_file_);
    return true;
}

int Session::start() {
    if (!open_trace()) return 2;
    if (!platform_.start(options_.headless, !options_.script.empty())) return 1;

    assets_ = std::make_unique<LoadedAssets>(Platform::find_assets_root());
    if (!options_.settings.empty()) {
        // A settings file named on the command line is read as it is named.
        settings_files_ = std::make_unique<sdl::AssetFiles>(std::string());
        game_.use_settings(*settings_files_, options_.settings);
    }
    std::vector<std::string> errors, warnings;
#if defined(__EMSCRIPTEN__)
    page_assets_ = std::make_unique<web::PageAssets>(assets_->files, warnings);
    assets_->files.fetch_with(page_assets_.get());
#endif
    assets_->load(game_, errors, warnings);
    for (const std::string& w : warnings) SDL_Log("%s", w.c_str());
    if (!errors.empty()) {
        for (const std::string& e : errors) SDL_Log("%s", e.c_str());
        return 1;
    }

#if defined(__EMSCRIPTEN__)
    const rt::PlatformKind kind = options_.platform.value_or(web::platform_kind());
#else
    const rt::PlatformKind kind = options_.platform.value_or(sdl::platform_kind());
#endif
    game_.state().seed = options_.seed.value_or(std::random_device{}());

    if (options_.headless) {
        base_sound_ = std::make_unique<rt::SilentSound>();
        base_links_ = std::make_unique<rt::NullLinks>(kind);
    } else {
        auto sound = std::make_unique<sdl::SdlSound>(assets_->files);
        if (platform_.has_audio()) sound->open();
        sdl_sound_ = sound.get();
        base_sound_ = std::move(sound);
    }
    if (!platform_.open_canvas(options_.headless, game_.assets(), assets_->files, options_.scale))
        return 1;
    if (!options_.headless) {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
        base_links_ = phone::make_phone_links(platform_.renderer());
#elif defined(__EMSCRIPTEN__)
        base_links_ = std::make_unique<web::WebLinks>();
#else
        base_links_ = std::make_unique<sdl::SdlLinks>(kind);
#endif
    }
    canvas_ = std::make_unique<sdl::Canvas>(platform_.renderer(), assets_->files, assets_->fonts,
                                            game_.assets().canvas);
    if (!options_.headless && scripted())
        shots_ = std::make_unique<ShotCanvas>(assets_->files, assets_->fonts, game_.assets().canvas,
                                              platform_.scale());

    storage_ = std::make_unique<rt::IniStorage>(
        platform_.data_folder(options_.data_dir, game_.assets()), &trace_);
    sound_ = std::make_unique<rt::TracingSound>(*base_sound_, trace_);
    links_ = std::make_unique<rt::TracingLinks>(*base_links_, trace_);
    messages_ = std::make_unique<sdl::SdlMessages>();

    rt::Services services;
    services.sound = sound_.get();
#if defined(__EMSCRIPTEN__)
    synced_storage_ = std::make_unique<web::SyncedStorage>(*storage_);
    services.storage = synced_storage_.get();
#else
    services.storage = storage_.get();
#endif
    services.links = links_.get();
    services.metrics = &assets_->fonts;
    services.pictures = &assets_->pictures;
    services.kinds = &assets_->kinds;
    services.screens = &assets_->screens;
    services.trace = &trace_;
    services.game = &game_;
    services.messages = messages_.get();
    services.platform = kind;
    services.canvas = game_.assets().canvas;
    runtime_ = std::make_unique<rt::Runtime>(services);
    game_.attach(*runtime_);
    runtime_->start(game_.assets().first_screen);
    return 0;
}

}  // namespace app
