#pragma once
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/platform.h"
#include "app/script.h"
#include "game/tito_game.h"
#include "runtime/description_list.h"
#include "runtime/trace.h"

namespace rt {
enum class Key;
class AssetFetch;
class Runtime;
class Sound;
class Links;
class TracingSound;
class TracingLinks;
class IniStorage;
class Storage;
}  // namespace rt

namespace sdl {
class AssetFiles;
class Canvas;
class SdlMessages;
class SdlSound;
}  // namespace sdl

namespace app {

struct LoadedAssets;
class PlatformServices;
class ScriptDriver;
class ShotCanvas;
class WindowLoop;

// One run of the game: the platform, the assets, the runtime, and either
// the window loop or an automation script.
class Session {
  public:
    explicit Session(Options options);
    ~Session();

    // Exit status: 0 done, 1 missing or broken asset, 2 bad script.
    int run();

    // run() in steps, for a caller that owns the loop (a browser's animation
    // frame): begin() loads the script, if any, and starts the game (its
    // status as run()'s); then either play_script() or frame() after frame().
    int begin();
    bool scripted() const { return !options_.script.empty(); }
    int play_script();
    // play_script() in steps: nullopt while a frame waits for pictures on
    // their way (call again on a later turn), then the exit status.
    std::optional<int> continue_script();
    // One frame of the window; false once the player closed it.
    bool frame() { return frames(1); }
    // `count` frames of the window (0 to a few), the picture shown once.
    bool frames(int count);
    // A key from outside the window (a browser's back), for a coming frame.
    void press(rt::Key key);
    // The screen showing (empty before the game started).
    std::string current_screen() const;
    // Draws and presents the frame last run again, without running one
    // (headless, nothing).
    void show() const;
    // The automation dump of the frame last run.
    void dump(std::ostream& out) const;

    // From now on each frame gathers what its objects describe.
    void gather_descriptions();
    const rt::DescriptionList& descriptions() const;
    // A tap in the next two frames amid the box of the object's `index`th
    // description, through the window's own pointer: a button read out and
    // activated acts as one tapped, guards and timers included. Nothing for
    // one that is gone or hidden.
    void activate(long object, int index);

  private:
    int start();
    bool open_trace();
    WindowLoop& window_loop();

    Options options_;
    // The assets and the runtime point into what it holds: it goes last.
    std::unique_ptr<PlatformServices> services_;
    Platform platform_;
    std::ofstream trace_file_;
    rt::Trace trace_;
    game::TitoGame game_;
    std::unique_ptr<sdl::SdlMessages> messages_;
    std::unique_ptr<sdl::AssetFiles> settings_files_;
    std::unique_ptr<LoadedAssets> assets_;
    std::unique_ptr<rt::Sound> base_sound_;
    sdl::SdlSound* sdl_sound_ = nullptr;
    std::unique_ptr<rt::Links> base_links_;
    std::unique_ptr<rt::TracingSound> sound_;
    std::unique_ptr<rt::TracingLinks> links_;
    std::unique_ptr<rt::IniStorage> storage_;
    std::unique_ptr<sdl::Canvas> canvas_;
    std::unique_ptr<ShotCanvas> shots_;
    std::unique_ptr<rt::Runtime> runtime_;
    std::vector<ScriptCommand> script_;
    std::unique_ptr<WindowLoop> loop_;
    std::unique_ptr<ScriptDriver> driver_;
};

}  // namespace app
