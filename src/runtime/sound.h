#pragma once
#include <string>
#include <string_view>

#include "runtime/asset_source.h"

namespace rt {

class Sound {
  public:
    virtual ~Sound() = default;
    // When more sounds play than can be mixed, lower priorities give way first.
    virtual void play(std::string_view name, bool loop, int priority) = 0;
    virtual void stop(std::string_view name) = 0;
    virtual bool is_playing(std::string_view name) = 0;
};

// A sound of the game is sounds/NAME.flac or sounds/NAME.ogg (what the build makes).
inline std::string sound_file(const AssetSource& assets, std::string_view name) {
    std::string path = "sounds/";
    path += name;
    path += ".flac";
    if (assets.exists(path)) return path;
    path.resize(path.size() - 5);
    path += ".ogg";
    return path;
}

}  // namespace rt
