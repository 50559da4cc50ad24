#pragma once
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace rt {
struct GameAssets;
}
namespace sdl {
class AssetFiles;
}

namespace app {

// SDL and its window, or an off-screen surface for a headless run: set up
// in start(), let go when the platform goes.
class Platform {
  public:
    Platform() = default;
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // False with the reason said. A script without a display runs headless.
    bool start(bool& headless, bool scripted);
    // The renderer for the game's canvas; false with the reason said. The
    // window shows the game's title and icon, read from the assets. A `scale`
    // other than 0 makes the output that many pixels a canvas unit.
    bool open_canvas(bool headless, const rt::GameAssets& game, const sdl::AssetFiles& files,
                     double scale = 0);
    // Where the player's data goes; empty (said why) when there is nowhere.
    std::string data_folder(const std::string& asked, const rt::GameAssets& game) const;
    // The asset root: the folder beside the program or where it is installed; empty
    // in a phone's package, whose own paths are the assets.
    static std::string find_assets_root();
    // Set by a desktop main that stands in for a phone's package.
    static inline bool package_paths = false;

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    bool has_audio() const { return audio_; }
    // Output pixels a canvas unit the canvas was opened at, asked for or chosen.
    double scale() const { return scale_; }

  private:
    bool started_ = false;
    bool audio_ = false;
    double scale_ = 1;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// Sends SDL_Log to standard error as the lines themselves, on the desktop;
// a phone keeps its system log.
void log_plainly();

}  // namespace app
