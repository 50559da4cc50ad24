#include "app/pointer_input.h"

#include <SDL_events.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>

#include <algorithm>

namespace app {

namespace {

// On a canvas 600 wide x stays within 0 to 599. Both sizes must be set to at least 1 first,
// because std::clamp needs its lower limit not to exceed the upper.
PointerEvent at(PointerEvent::Kind kind, double x, double y, const PointerInput& input) {
    return {kind, std::clamp(x, 0.0, input.canvas_width - 1),
            std::clamp(y, 0.0, input.canvas_height - 1)};
}

}  // namespace

std::optional<PointerEvent> pointer_event(const SDL_Event& e, PointerInput& input) {
    using Kind = PointerEvent::Kind;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            // A tap arrives as a finger too; take the finger.
            const bool touch = e.type == SDL_MOUSEMOTION ? e.motion.which == SDL_TOUCH_MOUSEID
                                                         : e.button.which == SDL_TOUCH_MOUSEID;
            if (touch || input.finger) return std::nullopt;
            const double x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
            const double y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
            const bool left = e.type != SDL_MOUSEMOTION && e.button.button == SDL_BUTTON_LEFT;
            if (left && e.type == SDL_MOUSEBUTTONDOWN) {
                const bool inside =
                    x >= 0 && y >= 0 && x < input.canvas_width && y < input.canvas_height;
                if (!inside) return std::nullopt;  // a press on the letterbox bars
                return at(Kind::down, x, y, input);
            }
            if (left && e.type == SDL_MOUSEBUTTONUP) return at(Kind::up, x, y, input);
            return at(Kind::move, x, y, input);
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // With a logical size set, SDL hands fingers over already
            // normalised to the canvas, clamped to its edges: an edge
            // value is a touch on the letterbox bars.
            const float fx = e.tfinger.x, fy = e.tfinger.y;
            const double x = fx * input.canvas_width;
            const double y = fy * input.canvas_height;
            const PointerInput::Finger which{e.tfinger.touchId, e.tfinger.fingerId};
            if (e.type == SDL_FINGERDOWN) {
                // The finger held going down again lost its lift: it holds on.
                if (input.finger && *input.finger != which) return std::nullopt;
                if (fx <= 0 || fx >= 1 || fy <= 0 || fy >= 1) return std::nullopt;
                input.finger = which;
                return at(Kind::down, x, y, input);
            }
            if (input.finger != which) return std::nullopt;
            if (e.type == SDL_FINGERUP) {
                input.finger.reset();
                return at(Kind::up, x, y, input);
            }
            return at(Kind::move, x, y, input);
        }
        default:
            return std::nullopt;
    }
}

}  // namespace app
