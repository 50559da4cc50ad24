/*
 * Keeps the list of pictures that the page may fetch and passes requests for them to the page's
 * script. The constructor reads and checks the list file once; after that fetch, coming and let_go
 * each ask fetchable first, so an unlisted path never reaches the script.
 */
#include "web/page_assets.h"

#include <emscripten.h>

#include "runtime/asset_source.h"
#include "runtime/trim.h"

namespace {

EM_JS(void, js_fetch_asset, (const char* path, const char* into),
      { tito.fetchAsset(UTF8ToString(path), UTF8ToString(into)); });
EM_JS(int, js_asset_coming, (const char* path),
      { return tito.assetComing(UTF8ToString(path)) ? 1 : 0; });
EM_JS(double, js_asset_arrivals, (), { return tito.assetArrivals; });
EM_JS(void, js_let_go, (const char* path), { tito.letGo(UTF8ToString(path)); });

// A picture's path inside the assets: letters, digits, "_", "@", "/" and one
// ".png" at the end; no way up and out of the folder.
bool plain_path(std::string_view path) {
    // Five characters is the shortest possible name, one letter and ".png"; testing the size first
    // also keeps the substr start from wrapping below zero.
    if (path.size() < 5 || path.substr(path.size() - 4) != ".png" || path.front() == '/')
        return false;
    if (path.find("..") != std::string_view::npos || path.find("//") != std::string_view::npos)
        return false;
    // The ending is left out of this check because a dot is not among the allowed characters, so
    // "a.b.png" is refused. A hyphen is allowed.
    for (const char c : path.substr(0, path.size() - 4)) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '@' || c == '/' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

namespace web {

PageAssets::PageAssets(const rt::AssetSource& assets, std::vector<std::string>& warnings)
    : assets_(assets) {
    std::string error;
    const std::optional<std::string> text = assets.read(list_file, rt::max_data_file, error);
    if (!text) return;
    const std::string where = assets.where(list_file);
    // A view into text, which therefore has to outlive the loop; listed_ stores its own copies.
    std::string_view rest = *text;
    // Blank lines and comments count too, so the number in a warning matches the line in the file.
    for (int line = 1; !rest.empty(); ++line) {
        const size_t end = rest.find('\n');
        const std::string_view path = rt::trim(rest.substr(0, end));
        // A last line without a newline gives npos: substr above then took all that was left, and
        // the empty view here ends the loop.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (path.empty() || path.front() == '#') continue;
        if (!plain_path(path)) {
            warnings.push_back(where + ":" + std::to_string(line) + ": \"" + std::string(path) +
                               "\" is no picture in the assets folder; it is not fetched "
                               "(rebuild the web package)");
            continue;
        }
        // A path listed twice is kept once, as listed_ is a set.
        listed_.emplace(path);
    }
}

bool PageAssets::fetchable(std::string_view path) const {
    // The set's transparent comparison lets a string_view be looked up without building a string.
    return listed_.find(path) != listed_.end();
}

void PageAssets::fetch(std::string_view path) {
    if (!fetchable(path)) return;
    // Copied to get the null-terminated text that the script call needs, which a string_view does
    // not promise.
    const std::string name(path);
    js_fetch_asset(name.c_str(), assets_.where(path).c_str());
}

bool PageAssets::coming(std::string_view path) const {
    // An unlisted path counts as not coming, so nobody waits for it.
    if (!fetchable(path)) return false;
    const std::string name(path);
    return js_asset_coming(name.c_str()) != 0;
}

long PageAssets::arrivals() const {
    // The count crosses from the script as a double and is cut to a whole number here.
    return long(js_asset_arrivals());
}

void PageAssets::let_go(std::string_view path) {
    if (!fetchable(path)) return;
    const std::string name(path);
    js_let_go(name.c_str());
}

}  // namespace web
