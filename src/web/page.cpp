/*
 * Passes calls between the game and the page's tito object through small EM_JS functions.
 */
#include "web/page.h"

#include <emscripten.h>

namespace {

// The numbers must match the cases of platform_kind: 0 for ios, 1 for android, 2 for anything
// else, which falls to its default.
EM_JS(int, js_platform_kind, (), {
    var kind = tito.platformKind();
    return kind == "ios" ? 0 : kind == "android" ? 1 : 2;
});
EM_JS(void, js_frame_shown, (), { tito.frameShown(); });
EM_JS(void, js_finished, (int status), { tito.finish(status); });

}  // namespace

extern "C" void web_sdl_needs();

namespace web {

void prepare() {
    web_sdl_needs();
}

rt::PlatformKind platform_kind() {
    switch (js_platform_kind()) {
        case 0:
            return rt::PlatformKind::ios;
        case 1:
            return rt::PlatformKind::android;
        default:
            return rt::PlatformKind::other;
    }
}

void frame_shown() {
    js_frame_shown();
}

void finished(int status) {
    js_finished(status);
}

}  // namespace web
