/*
 * Supplies the phone's services with a fixed kind. Links are built from the renderer alone, so the
 * kind the caller passes doesn't change them.
 */
#include "app/platform_services.h"
#include "phone/phone_links.h"

namespace app {

namespace {

class IosServices : public PlatformServices {
  public:
    rt::PlatformKind kind() const override { return rt::PlatformKind::ios; }
    // The system's browser and share sheet.
    std::unique_ptr<rt::Links> links(SDL_Renderer* renderer, rt::PlatformKind) override {
        return phone::make_phone_links(renderer);
    }
};

}  // namespace

std::unique_ptr<PlatformServices> make_platform_services() {
    return std::make_unique<IosServices>();
}

}  // namespace app
