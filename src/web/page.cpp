/*
 * Thin bridge between the game and the page's tito object: each function in web wraps one script
 * call and converts its types, apart from prepare, which calls a linked C function.
 */
#include "web/page.h"

#include <emscripten.h>

namespace {

// These codes must stay in step with the switch in platform_kind, where anything but 0 and 1
// becomes other.
EM_JS(int, js_platform_kind, (), {
    var kind = tito.platformKind();
    return kind == "ios" ? 0 : kind == "android" ? 1 : 2;
});
EM_JS(void, js_frames_shown, (int count), { tito.frameShown(count); });
// The size goes along because the name comes from a string_view, which need not end in a null
// byte.
EM_JS(void, js_screen_shown, (const char* name, int size),
      { tito.screenShown(UTF8ToString(name, size)); });
EM_JS(int, js_has_webgl, (), { return tito.hasWebGL() ? 1 : 0; });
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

void frames_shown(int count) {
    js_frames_shown(count);
}

void screen_shown(std::string_view screen) {
    js_screen_shown(screen.data(), int(screen.size()));
}

bool has_webgl() {
    return js_has_webgl() != 0;
}

void finished(int status) {
    js_finished(status);
}

}  // namespace web
