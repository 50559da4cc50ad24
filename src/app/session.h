#pragma once
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/script.h"
#include "flow/game_data.h"
#include "runtime/game_state.h"
#include "runtime/ini_storage.h"
#include "runtime/kind_registry.h"
#include "runtime/picture_catalog.h"
#include "runtime/runtime.h"
#include "runtime/screen_table.h"
#include "runtime/trace.h"
#include "runtime/tracing_services.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace sdl {
class Canvas;
class FontSet;
class SdlSound;
class SdlLinks;
}  // namespace sdl

namespace app {

// One run of the game: the assets, the platform, the runtime, and either
// the window loop or an automation script.
class Session {
  public:
    explicit Session(Options options);
    ~Session();

    // Exit status: 0 done, 1 missing or broken asset, 2 bad script.
    int run();

  private:
    int start();
    int run_window();
    int run_script(const std::vector<ScriptCommand>& script);
    std::string find_assets_dir() const;
    std::string find_data_dir() const;

    Options options_;
    std::string assets_dir_;
    std::ofstream trace_file_;
    rt::Trace trace_;
    rt::GameState game_;
    rt::KindRegistry kinds_;
    rt::ScreenTable screens_;
    rt::PictureCatalog pictures_;
    flow::GameData data_;
    std::unique_ptr<sdl::FontSet> fonts_;
    std::unique_ptr<rt::Sound> base_sound_;
    sdl::SdlSound* sdl_sound_ = nullptr;
    std::unique_ptr<rt::Links> base_links_;
    std::unique_ptr<rt::TracingSound> sound_;
    std::unique_ptr<rt::TracingLinks> links_;
    std::unique_ptr<rt::IniStorage> storage_;
    std::unique_ptr<rt::Runtime> runtime_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<sdl::Canvas> canvas_;
};

}  // namespace app
