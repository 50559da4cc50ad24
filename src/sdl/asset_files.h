#pragma once
#include <string>

#include "runtime/asset_source.h"

struct SDL_RWops;

namespace sdl {

// The assets through SDL's file API, which reads a folder on the desktop and
// the package on a phone (an Android APK, an iOS bundle): there the root is
// empty and paths are the package's own.
class AssetFiles : public rt::AssetSource {
  public:
    explicit AssetFiles(std::string root) : root_(std::move(root)) {}

    std::optional<std::string> read(std::string_view path, std::size_t max_bytes,
                                    std::string& error) const override;
    bool exists(std::string_view path) const override;
    std::string where(std::string_view path) const override;
    std::vector<std::string> list(std::string_view folder) const override;

    // An open file for SDL_image, SDL_ttf or SDL_mixer to take over, or nullptr.
    SDL_RWops* open(std::string_view path) const;
    const std::string& root() const { return root_; }

  private:
    std::string root_;
};

}  // namespace sdl
