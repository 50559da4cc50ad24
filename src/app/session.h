#pragma once
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/platform.h"
#include "app/script.h"
#include "game/tito_game.h"
#include "runtime/trace.h"

namespace rt {
class Runtime;
class Sound;
class Links;
class TracingSound;
class TracingLinks;
class IniStorage;
}  // namespace rt

namespace sdl {
class AssetFiles;
class Canvas;
class SdlMessages;
class SdlSound;
}  // namespace sdl

namespace app {

struct GameAssets;

// One run of the game: the platform, the assets, the runtime, and either
// the window loop or an automation script.
class Session {
  public:
    explicit Session(Options options);
    ~Session();

    // Exit status: 0 done, 1 missing or broken asset, 2 bad script.
    int run();

  private:
    int start();
    bool open_trace();

    Options options_;
    Platform platform_;
    std::ofstream trace_file_;
    rt::Trace trace_;
    game::TitoGame game_;
    std::unique_ptr<sdl::SdlMessages> messages_;
    std::unique_ptr<sdl::AssetFiles> settings_files_;
    std::unique_ptr<GameAssets> assets_;
    std::unique_ptr<rt::Sound> base_sound_;
    sdl::SdlSound* sdl_sound_ = nullptr;
    std::unique_ptr<rt::Links> base_links_;
    std::unique_ptr<rt::TracingSound> sound_;
    std::unique_ptr<rt::TracingLinks> links_;
    std::unique_ptr<rt::IniStorage> storage_;
    std::unique_ptr<sdl::Canvas> canvas_;
    std::unique_ptr<rt::Runtime> runtime_;
};

}  // namespace app
