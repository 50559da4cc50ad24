// From the window's SDL events to the game's pointer: letterbox bars, fingers
// and the mouse events SDL echoes for them, presses and releases outside the canvas.
#include "app/pointer_input.h"

#include <SDL_events.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Kind = app::PointerEvent::Kind;
using Expect = std::optional<app::PointerEvent>;

// SDL keeps mouse positions as whole numbers, so fractions are cut off here. which is the mouse's
// id; 0 serves as a real mouse, and SDL_TOUCH_MOUSEID marks an event made from a touch.
SDL_Event mouse_button(Uint32 type, double x, double y, Uint8 button = SDL_BUTTON_LEFT,
                       Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = int(x);
    e.button.y = int(y);
    return e;
}

SDL_Event mouse_motion(double x, double y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = int(x);
    e.motion.y = int(y);
    return e;
}

// Touch positions are fractions from 0 to 1, not pixels: on the 600 x 1024 canvas (0.5, 0.5) is
// (300, 512).
SDL_Event finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// An empty expected means the event must give the game nothing.
struct Step {
    SDL_Event event;
    Expect expected;
};

// The steps run in order on one PointerInput, so a step may depend on those before it.
struct Case {
    std::string name;
    std::vector<Step> steps;
};

TEST(PointerInput, EventsBecomeCanvasPointerEvents) {
    // SDL gives this id to mouse events it makes from touches; counting them too would turn one
    // tap into two.
    const Uint32 echo = SDL_TOUCH_MOUSEID;
    // Pixels run from 0 to 599 and 0 to 1023, so a press at x = 600 or y = 1024 is already outside
    // and dropped. Moves and releases are clamped instead: (-40, 2000) becomes (0, 1023) and (700,
    // -3) becomes (599, 0), so a press begun inside still gets its release. A finger is judged by
    // where it lands: one that starts on the bars stays ignored even after it slides to 0.3 * 600
    // = 180, well inside.
    const Case cases[] = {
        {"a click inside",
         {{mouse_button(SDL_MOUSEBUTTONDOWN, 120, 300), app::PointerEvent{Kind::down, 120, 300}},
          {mouse_button(SDL_MOUSEBUTTONUP, 125, 305), app::PointerEvent{Kind::up, 125, 305}}}},
        {"a press on the letterbox bars, left, right, above, below",
         {{mouse_button(SDL_MOUSEBUTTONDOWN, -5, 500), std::nullopt},
          {mouse_button(SDL_MOUSEBUTTONDOWN, 600, 500), std::nullopt},
          {mouse_button(SDL_MOUSEBUTTONDOWN, 300, -1), std::nullopt},
          {mouse_button(SDL_MOUSEBUTTONDOWN, 300, 1024), std::nullopt}}},
        {"a release and a move outside the canvas count at its edge",
         {{mouse_button(SDL_MOUSEBUTTONDOWN, 10, 10), app::PointerEvent{Kind::down, 10, 10}},
          {mouse_motion(-40, 2000), app::PointerEvent{Kind::move, 0, 1023}},
          {mouse_button(SDL_MOUSEBUTTONUP, 700, -3), app::PointerEvent{Kind::up, 599, 0}}}},
        {"another button only moves the pointer",
         {{mouse_button(SDL_MOUSEBUTTONDOWN, 50, 60, SDL_BUTTON_RIGHT),
           app::PointerEvent{Kind::move, 50, 60}}}},
        {"a finger, and the mouse events echoed for it, count once",
         {{finger(SDL_FINGERDOWN, 0.5f, 0.5f), app::PointerEvent{Kind::down, 300, 512}},
          {mouse_button(SDL_MOUSEBUTTONDOWN, 300, 512, SDL_BUTTON_LEFT, echo), std::nullopt},
          {mouse_motion(310, 520, echo), std::nullopt},
          {finger(SDL_FINGERMOTION, 0.25f, 0.5f), app::PointerEvent{Kind::move, 150, 512}},
          {mouse_button(SDL_MOUSEBUTTONUP, 150, 512, SDL_BUTTON_LEFT, echo), std::nullopt},
          {finger(SDL_FINGERUP, 0.25f, 0.5f), app::PointerEvent{Kind::up, 150, 512}}}},
        {"while a finger is down the mouse is not heard",
         {{finger(SDL_FINGERDOWN, 0.5f, 0.5f), app::PointerEvent{Kind::down, 300, 512}},
          {mouse_button(SDL_MOUSEBUTTONUP, 20, 20), std::nullopt},
          {finger(SDL_FINGERUP, 0.5f, 0.5f), app::PointerEvent{Kind::up, 300, 512}},
          {mouse_motion(20, 20), app::PointerEvent{Kind::move, 20, 20}}}},
        {"a finger on the bars (an edge value) is no press, nor is its lift",
         {{finger(SDL_FINGERDOWN, 0.0f, 0.5f), std::nullopt},
          {finger(SDL_FINGERMOTION, 0.3f, 0.5f), std::nullopt},
          {finger(SDL_FINGERUP, 0.3f, 0.5f), std::nullopt},
          {finger(SDL_FINGERDOWN, 0.5f, 1.0f), std::nullopt}}},
        {"a finger released on the bars counts at the edge",
         {{finger(SDL_FINGERDOWN, 0.5f, 0.5f), app::PointerEvent{Kind::down, 300, 512}},
          {finger(SDL_FINGERUP, 1.0f, 0.5f), app::PointerEvent{Kind::up, 599, 512}}}},
    };
    for (const Case& c : cases) {
        // Made anew for each case, since it remembers whether a finger is down; the state left by
        // one case would silence the mouse in the next.
        app::PointerInput input{.canvas_width = 600, .canvas_height = 1024};
        for (size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(app::pointer_event(c.steps[i].event, input), c.steps[i].expected)
                << c.name << ", step " << i + 1;
    }
}

// A wheel event comes from the mouse but is neither a move nor a button, so it must give nothing,
// just like a key.
TEST(PointerInput, OtherEventsAreNoPointer) {
    app::PointerInput input{.canvas_width = 600, .canvas_height = 1024};
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    EXPECT_EQ(app::pointer_event(e, input), std::nullopt);
    e.type = SDL_MOUSEWHEEL;
    EXPECT_EQ(app::pointer_event(e, input), std::nullopt);
}

}  // namespace
