/*
 * Passes addresses and texts on to the functions given at construction, and turns their yes or no
 * into a log line or a share result.
 */
#include "phone/phone_links.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace phone {

void PhoneLinks::open_url(std::string_view address) {
    // The length goes along with the pointer because a string_view need not end in NUL.
    if (!browser_(address))
        SDL_Log("cannot open %.*s: %s", int(address.size()), address.data(), SDL_GetError());
}

rt::ShareResult PhoneLinks::share(std::string_view text, const rt::CanvasRect& from) {
    return sheet_(text, to_window_(from)) ? rt::ShareResult::sheet : rt::ShareResult::failed;
}

WindowRect canvas_to_window(SDL_Renderer* renderer, const rt::CanvasRect& rect) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Sorting the corners keeps width and height from turning negative when a rectangle comes with
    // them swapped.
    SDL_RenderLogicalToWindow(renderer, float(std::min(rect.x1, rect.x2)),
                              float(std::min(rect.y1, rect.y2)), &x1, &y1);
    SDL_RenderLogicalToWindow(renderer, float(std::max(rect.x1, rect.x2)),
                              float(std::max(rect.y1, rect.y2)), &x2, &y2);
    return {float(x1), float(y1), float(x2 - x1), float(y2 - y1)};
}

}  // namespace phone
