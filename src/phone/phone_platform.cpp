/*
 * Ties PhoneLinks to SDL through three small functions. Two of them keep the bare renderer
 * pointer, so the renderer must outlive the links.
 */
#include <SDL.h>

#include <string>

#include "phone/phone_links.h"

namespace phone {

std::unique_ptr<rt::Links> make_phone_links(SDL_Renderer* renderer) {
    // The copy into a string supplies the ending NUL that SDL_OpenURL needs.
    return std::make_unique<PhoneLinks>(
        [](std::string_view address) { return SDL_OpenURL(std::string(address).c_str()) == 0; },
        [renderer](std::string_view text, const WindowRect& from) {
            return show_share_sheet(SDL_RenderGetWindow(renderer), text, from);
        },
        [renderer](const rt::CanvasRect& rect) { return canvas_to_window(renderer, rect); });
}

}  // namespace phone
