/*
 * Builds a run of the game from its options and drives it to an exit status. begin() reads the
 * script, if one is named, and start() then sets up the trace, platform, assets, sound, canvas and
 * storage and hands them to the runtime as pointers. From there the run goes either through
 * continue_script() and the ScriptDriver or through frames() and the WindowLoop, each made at
 * first use over the same runtime and canvas. Both paths need a begin() that returned 0, whereas
 * dump(), descriptions() and current_screen() also work before it.
 */
#include "app/session.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <random>

#include "app/loaded_assets.h"
#include "app/platform_services.h"
#include "app/script_driver.h"
#include "app/shot_canvas.h"
#include "app/window_loop.h"
#include "runtime/ini_storage.h"
#include "runtime/runtime.h"
#include "runtime/tracing_services.h"
#include "sdl/canvas.h"
#include "sdl/sdl_messages.h"
#include "sdl/sdl_sound.h"

namespace app {

Session::Session(Options options)
    : options_(std::move(options)), services_(make_platform_services()) {}

// Users go before what they use: the driver and the loop before the runtime and canvas they were
// given, the runtime before the sound and links it points to, the tracing sound before the base
// sound under it, and the assets last of these. The members not named here follow in reverse order
// of declaration, platform_ with its renderer among them.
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

// loop_ is null until the first frame, but frame() makes it through window_loop() before
// wait_for_next() is called on it.
int Session::run() {
    if (const int status = begin(); status != 0) return status;
    if (scripted()) return play_script();
    while (frame()) loop_->wait_for_next();
    return 0;
}

// The script is read before start(), so a bad one ends the run with status 2 before the platform
// is started.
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
    // Null when tracing is off, and the driver then skips its dumps. With tracing on, an open
    // trace file is used, otherwise standard output, which is the "-" case of open_trace().
    std::ostream* out =
        trace_.enabled()
            ? (trace_file_.is_open() ? static_cast<std::ostream*>(&trace_file_) : &std::cout)
            : nullptr;
    // Kept from call to call, because the driver holds the place in the script.
    if (!driver_)
        driver_ = std::make_unique<ScriptDriver>(*runtime_, *canvas_, platform_.renderer(),
                                                 platform_.window(), out, options_.headless,
                                                 options_.pace, shots_.get());
    const std::optional<int> status = driver_->resume(script_);
    // Flushed on a wait as well, so what was written so far is out before the caller's next turn.
    if (out) out->flush();
    return status;
}

WindowLoop& Session::window_loop() {
    if (!loop_)
        loop_ = std::make_unique<WindowLoop>(*runtime_, *canvas_, platform_.renderer(),
                                             platform_.window(), sdl_sound_);
    return *loop_;
}

bool Session::frames(int count) {
    return window_loop().frames(count);
}

void Session::press(rt::Key key) {
    window_loop().press(key);
}

std::string Session::current_screen() const {
    return runtime_ ? runtime_->current_screen() : std::string();
}

void Session::show() const {
    // Headless, nothing is on show: no picture need be fetched for it.
    if (options_.headless) return;
    // Unlike the frame loops, this presents whatever render() returns.
    canvas_->render(runtime_->draw_list(), runtime_->overlay_width(), runtime_->overlay_height());
    SDL_RenderPresent(platform_.renderer());
}

void Session::dump(std::ostream& out) const {
    if (runtime_) runtime_->dump(out);
}

void Session::gather_descriptions() {
    if (runtime_) runtime_->gather_descriptions(true);
}

// Returns a reference, so the empty list is static and outlives the call.
const rt::DescriptionList& Session::descriptions() const {
    static const rt::DescriptionList none;
    return runtime_ ? runtime_->descriptions() : none;
}

void Session::activate(long object, int index) {
    if (!runtime_) return;
    if (!loop_)
        loop_ = std::make_unique<WindowLoop>(*runtime_, *canvas_, platform_.renderer(),
                                             platform_.window(), sdl_sound_);
    int seen = 0;
    // seen counts the descriptions of this object alone, since the first test skips the rest
    // before the increment. With objects 7, 9, 7 and index 1, the first 7 makes seen 1, the 9
    // leaves it, and the second 7 matches.
    for (const rt::Description& d : runtime_->descriptions().items) {
        if (d.object != object || seen++ != index) continue;
        if (d.role != rt::Role::button || d.state == rt::Availability::hidden) return;
        const rt::CanvasSize canvas = runtime_->canvas();
        // The box is cut to the canvas, so the tap falls amid the part that lies on it: a box from
        // -40 to 100 across is tapped at 50, not at 30.
        const double x1 = std::max(d.box.x1, 0.0), y1 = std::max(d.box.y1, 0.0);
        const double x2 = std::min(d.box.x2, canvas.width), y2 = std::min(d.box.y2, canvas.height);
        // A box wholly off the canvas, or an empty one, has nothing to tap: on a canvas 640 wide,
        // 700 to 800 becomes 700 to 640.
        if (x1 >= x2 || y1 >= y2) return;
        loop_->tap((x1 + x2) / 2, (y1 + y2) / 2);
        return;
    }
}

// An empty option leaves the trace without an output and counts as success.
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
    // A trace file that cannot be written shares status 2 with a bad script, and is found out
    // before the platform starts.
    if (!open_trace()) return 2;
    if (!platform_.start(options_.headless, !options_.script.empty())) return 1;

    assets_ = std::make_unique<LoadedAssets>(Platform::find_assets_root());
    if (!options_.settings.empty()) {
        // A settings file named on the command line is read as it is named.
        settings_files_ = std::make_unique<sdl::AssetFiles>(std::string());
        game_.use_settings(*settings_files_, options_.settings);
    }
    std::vector<std::string> errors, warnings;
    services_->fetch_later_files(assets_->files, warnings);
    assets_->load(game_, errors, warnings);
    for (const std::string& w : warnings) SDL_Log("%s", w.c_str());
    // The errors are all logged before giving up, so one run shows the whole list; warnings alone
    // do not stop the start.
    if (!errors.empty()) {
        for (const std::string& e : errors) SDL_Log("%s", e.c_str());
        return 1;
    }

    const rt::PlatformKind kind = options_.platform.value_or(services_->kind());
    // A seed given in the options is used as it is; without one, each run draws its own.
    game_.state().seed = options_.seed.value_or(std::random_device{}());

    // Headless links need no renderer. A window's links are given one, so they are made after
    // open_canvas() below.
    if (options_.headless) base_links_ = std::make_unique<rt::NullLinks>(kind);
    // Without a device the music still "plays", so the toggle shows it on.
    base_sound_ = std::make_unique<rt::SilentSound>();
    // The real sound replaces the silent one only in a window, with audio, and once it opens.
    // Otherwise it is dropped at the end of this statement and sdl_sound_ stays null, which the
    // window loop tests for.
    if (auto sound = std::make_unique<sdl::SdlSound>(assets_->files);
        !options_.headless && platform_.has_audio() && sound->open()) {
        sdl_sound_ = sound.get();
        base_sound_ = std::move(sound);
    }
    if (!platform_.open_canvas(options_.headless, game_.assets(), assets_->files, options_.scale))
        return 1;
    if (!options_.headless) base_links_ = services_->links(platform_.renderer(), kind);
    canvas_ = std::make_unique<sdl::Canvas>(platform_.renderer(), assets_->files, assets_->fonts,
                                            game_.assets().canvas);
    // Headless runs need none: with shots_ null, the driver saves from canvas_ itself.
    if (!options_.headless && scripted())
        shots_ = std::make_unique<ShotCanvas>(assets_->files, assets_->fonts, game_.assets().canvas,
                                              platform_.scale());

    storage_ = std::make_unique<rt::IniStorage>(
        platform_.data_folder(options_.data_dir, game_.assets()), &trace_);
    sound_ = std::make_unique<rt::TracingSound>(*base_sound_, trace_);
    links_ = std::make_unique<rt::TracingLinks>(*base_links_, trace_);
    messages_ = std::make_unique<sdl::SdlMessages>();

    // These are mostly raw pointers into this session's members, so the pointees must outlive the
    // runtime.
    rt::Services services;
    services.sound = sound_.get();
    services.storage = &services_->storage(*storage_);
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
    services.reduced_motion = options_.reduced_motion;
    runtime_ = std::make_unique<rt::Runtime>(services);
    // Attached before the first screen starts, so the game already has its runtime by then.
    game_.attach(*runtime_);
    runtime_->start(game_.assets().first_screen);
    return 0;
}

}  // namespace app
