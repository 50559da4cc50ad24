/*
 * Hands addresses and texts to the page's tito object, first copying each string_view into a
 * string, as UTF8ToString reads up to a terminating null.
 */
#include "web/web_links.h"

#include <emscripten.h>

#include <string>

namespace {

EM_JS(void, js_open_url, (const char* address), { tito.openUrl(UTF8ToString(address)); });
EM_JS(int, js_share, (const char* text), { return tito.share(UTF8ToString(text)); });

}  // namespace

namespace web {

void WebLinks::open_url(std::string_view address) {
    const std::string a(address);
    js_open_url(a.c_str());
}

// The rectangle is unused. From the page, 1 means the share sheet, 2 the clipboard, anything else
// failure.
rt::ShareResult WebLinks::share(std::string_view text, const rt::CanvasRect&) {
    const std::string t(text);
    switch (js_share(t.c_str())) {
        case 1:
            return rt::ShareResult::sheet;
        case 2:
            return rt::ShareResult::clipboard;
        default:
            return rt::ShareResult::failed;
    }
}

}  // namespace web
