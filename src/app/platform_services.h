#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/platform_kind.h"

struct SDL_Renderer;

namespace rt {
class Links;
class Storage;
}  // namespace rt

namespace sdl {
class AssetFiles;
}

namespace app {

// What the desktop, the browser, Android and iOS each put behind the
// runtime's interfaces. The build links one file of platforms/ (CMakeLists.txt
// picks it), so the session itself has no platform branches.
class PlatformServices {
  public:
    virtual ~PlatformServices() = default;

    // The kind the game plays as when the command line names none.
    virtual rt::PlatformKind kind() const = 0;
    // Before the assets load: files the package lists but holds elsewhere are
    // brought in as they are drawn (the browser's level pictures).
    virtual void fetch_later_files(sdl::AssetFiles& /*files*/,
                                   std::vector<std::string>& /*warnings*/) {}
    // The links of a run with a window (a headless run has none of its own).
    virtual std::unique_ptr<rt::Links> links(SDL_Renderer* renderer, rt::PlatformKind kind) = 0;
    // What the game saves through, over the data folder's files: the files
    // themselves, or (the browser) a store that also keeps them past the page.
    virtual rt::Storage& storage(rt::Storage& files) { return files; }
};

// This platform's services.
std::unique_ptr<PlatformServices> make_platform_services();

}  // namespace app
