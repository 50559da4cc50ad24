/*
 * Opens addresses and puts shared text on the clipboard through SDL, and sorts the platform into
 * iOS, Android or other.
 */
#include "sdl/sdl_links.h"

#include <SDL.h>

#include <cstring>
#include <string>

namespace sdl {

void SdlLinks::open_url(std::string_view address) {
    // SDL needs a terminating zero, which a string_view does not promise.
    const std::string url(address);
    if (SDL_OpenURL(url.c_str()) != 0) SDL_Log("cannot open %s: %s", url.c_str(), SDL_GetError());
}

rt::ShareResult SdlLinks::share(std::string_view text, const rt::CanvasRect&) {
    // For the phone kinds, sharing fails and leaves the clipboard untouched.
    if (kind_ != rt::PlatformKind::other) return rt::ShareResult::failed;
    const std::string t(text);
    return SDL_SetClipboardText(t.c_str()) == 0 ? rt::ShareResult::clipboard
                                                : rt::ShareResult::failed;
}

rt::PlatformKind platform_kind() {
    const char* p = SDL_GetPlatform();
    if (std::strcmp(p, "iOS") == 0) return rt::PlatformKind::ios;
    if (std::strcmp(p, "Android") == 0) return rt::PlatformKind::android;
    return rt::PlatformKind::other;
}

}  // namespace sdl
