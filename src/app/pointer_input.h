#pragma once
#include <cstdint>
#include <optional>

union SDL_Event;

namespace app {

struct PointerEvent {
    enum class Kind { down, up, move };
    Kind kind = Kind::move;
    double x = 0, y = 0;  // canvas units, inside the canvas
    bool operator==(const PointerEvent&) const = default;
};

// What the window's pointer handling remembers between events.
struct PointerInput {
    double canvas_width = 0;
    double canvas_height = 0;
    // The finger that holds the pointer, from its press to its lift: the
    // touch device's id and the finger's.
    struct Finger {
        std::int64_t touch = 0, finger = 0;
        bool operator==(const Finger&) const = default;
    };
    std::optional<Finger> finger = std::nullopt;
};

// The pointer event an SDL event makes, if any, given mouse coordinates
// already in canvas units (a logical size set on the renderer) and fingers
// normalised to the canvas. A press on the letterbox bars is no press; a
// release or move outside the canvas counts at its edge; a tap that comes as a
// finger and again as a mouse event counts once, as the finger. The pointer
// follows the first finger down until it lifts: other fingers meanwhile
// neither press, move nor release it.
std::optional<PointerEvent> pointer_event(const SDL_Event& event, PointerInput& input);

}  // namespace app
