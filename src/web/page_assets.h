#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/asset_fetch.h"

namespace rt {
class AssetSource;
}

namespace web {

// The pictures the build left out of the package (the level strips and
// previews but the first level's, at both densities), which the page fetches
// from the assets folder beside it and writes where the package's are. Which
// they are is the package's own list, `list_file`: nothing else is fetched.
class PageAssets : public rt::AssetFetch {
  public:
    static constexpr std::string_view list_file = "pictures/on-demand.txt";

    // A missing list leaves nothing to fetch; a bad line is said in `warnings`.
    PageAssets(const rt::AssetSource& assets, std::vector<std::string>& warnings);

    bool fetchable(std::string_view path) const override;
    void fetch(std::string_view path) override;
    bool coming(std::string_view path) const override;
    long arrivals() const override;
    void let_go(std::string_view path) override;

  private:
    const rt::AssetSource& assets_;
    std::set<std::string, std::less<>> listed_;
};

}  // namespace web
