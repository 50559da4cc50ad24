/*
 * Supplies the desktop's services: the kind comes from the SDL layer, links are made for whichever
 * kind the caller passes, and saving goes straight to the files.
 */
#include "app/platform_services.h"
#include "sdl/sdl_links.h"

namespace app {

namespace {

class DesktopServices : public PlatformServices {
  public:
    rt::PlatformKind kind() const override { return sdl::platform_kind(); }
    std::unique_ptr<rt::Links> links(SDL_Renderer*, rt::PlatformKind kind) override {
        return std::make_unique<sdl::SdlLinks>(kind);
    }
};

}  // namespace

std::unique_ptr<PlatformServices> make_platform_services() {
    return std::make_unique<DesktopServices>();
}

}  // namespace app
