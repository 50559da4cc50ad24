#pragma once
#include <string>

#include "runtime/asset_source.h"

struct SDL_RWops;

namespace rt {
class AssetFetch;
}

namespace sdl {

// The assets through SDL's file API, which reads a folder on the desktop and
// the package on a phone (an Android APK, an iOS bundle): there the root is
// empty and paths are the package's own. In a browser some pictures come
// later: they count as there, and `here` says whether they are yet.
class AssetFiles : public rt::AssetSource {
  public:
    explicit AssetFiles(std::string root) : root_(std::move(root)) {}

    std::optional<std::string> read(std::string_view path, std::size_t max_bytes,
                                    std::string& error) const override;
    bool exists(std::string_view path) const override;
    // In the asset root now, not only fetchable.
    bool here(std::string_view path) const;
    std::string where(std::string_view path) const override;
    std::vector<std::string> list(std::string_view folder) const override;

    // An open file for SDL_image, SDL_ttf or SDL_mixer to take over, or nullptr.
    SDL_RWops* open(std::string_view path) const;
    const std::string& root() const { return root_; }

    void fetch_with(rt::AssetFetch* fetch) { fetch_ = fetch; }
    rt::AssetFetch* fetch() const { return fetch_; }

  private:
    std::string root_;
    rt::AssetFetch* fetch_ = nullptr;
};

}  // namespace sdl
