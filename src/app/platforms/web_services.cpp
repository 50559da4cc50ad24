/*
 * Supplies the browser's services and owns the picture fetcher and the synced store, which others
 * use through a pointer and a reference, so this object must outlive their use.
 */
#include "app/platform_services.h"
#include "sdl/asset_files.h"
#include "web/page.h"
#include "web/page_assets.h"
#include "web/synced_storage.h"
#include "web/web_links.h"

namespace app {

namespace {

class WebServices : public PlatformServices {
  public:
    rt::PlatformKind kind() const override { return web::platform_kind(); }
    void fetch_later_files(sdl::AssetFiles& files, std::vector<std::string>& warnings) override {
        page_assets_ = std::make_unique<web::PageAssets>(files, warnings);
        // The asset files get a bare pointer; ownership stays here.
        files.fetch_with(page_assets_.get());
    }
    std::unique_ptr<rt::Links> links(SDL_Renderer*, rt::PlatformKind) override {
        return std::make_unique<web::WebLinks>();
    }
    rt::Storage& storage(rt::Storage& files) override {
        // Call this once: another call destroys the store behind the reference returned before.
        synced_ = std::make_unique<web::SyncedStorage>(files);
        return *synced_;
    }

  private:
    std::unique_ptr<web::PageAssets> page_assets_;
    std::unique_ptr<web::SyncedStorage> synced_;
};

}  // namespace

std::unique_ptr<PlatformServices> make_platform_services() {
    return std::make_unique<WebServices>();
}

}  // namespace app
