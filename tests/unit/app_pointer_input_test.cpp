// From the window's SDL events to the game's pointer: letterbox bars, fingers
// and the mouse events SDL echoes for them, presses and releases outside the canvas.
#include "app/pointer_input.h"

#include <SDL_events.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using Kind = app::PointerEvent::Kind;
using Expect = std::optional<app::PointerEvent>;

// The event is zeroed first, so what the caller leaves out reads as 0; `which` 0 stands for an
// ordinary mouse here. SDL 2 carries mouse positions as whole numbers, hence the cut to int.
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

// SDL gives finger positions as fractions of the window, not pixels: 0.5, 0.5 on the 600 by 1024
// canvas is expected at 300, 512. The touch id is the same for all, so two fingers differ only in
// `id`.
SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 0) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// An expected nullopt means the event must give no pointer event at all.
struct Step {
    SDL_Event event;
    Expect expected;
};

// The steps of a case run in order on one PointerInput, so a later step depends on what the
// earlier ones left, such as a finger still down.
struct Case {
    std::string name;
    std::vector<Step> steps;
};

TEST(PointerInput, EventsBecomeCanvasPointerEvents) {
    // SDL marks the mouse events it makes out of touches with this `which`; that mark alone tells
    // an echoed click from a real one.
    const Uint32 echo = SDL_TOUCH_MOUSEID;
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
        {"a finger going down again without its lift holds on, and only it releases",
         {{finger(SDL_FINGERDOWN, 0.5f, 0.5f, 3), app::PointerEvent{Kind::down, 300, 512}},
          {finger(SDL_FINGERDOWN, 0.25f, 0.5f, 3), app::PointerEvent{Kind::down, 150, 512}},
          {finger(SDL_FINGERUP, 0.75f, 0.5f, 4), std::nullopt},
          {finger(SDL_FINGERUP, 0.25f, 0.5f, 3), app::PointerEvent{Kind::up, 150, 512}}}},
        {"a finger released on the bars counts at the edge",
         {{finger(SDL_FINGERDOWN, 0.5f, 0.5f), app::PointerEvent{Kind::down, 300, 512}},
          {finger(SDL_FINGERUP, 1.0f, 0.5f), app::PointerEvent{Kind::up, 599, 512}}}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh input, so a finger left down by one case cannot silence the next.
        // The size sets both the scale for finger fractions and the last coordinates inside, 599
        // and 1023, where releases and moves outside are held.
        app::PointerInput input{.canvas_width = 600, .canvas_height = 1024};
        for (size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(app::pointer_event(c.steps[i].event, input), c.steps[i].expected)
                << c.name << ", step " << i + 1;
    }
}

// Two fingers in every order of their down, move and up (each finger's own
// in that order): the first finger down holds the pointer from its press to
// its release, whole, and the other is not heard meanwhile; a finger that
// goes down after the first lifted is the pointer in turn.
TEST(PointerInput, ASecondFingerLeavesThePointerToTheFirst) {
    // x, y is where the finger goes down; to_x, to_y is where it moves, and also where it lifts.
    struct Finger {
        char name;
        SDL_FingerID id;
        float x, y, to_x, to_y;
    };
    // After their moves both fingers stand at x 300, but A stays at y 256 and B at y 768, so an
    // event can be traced to its finger by position alone.
    const Finger fingers[] = {{'A', 7, 0.25f, 0.25f, 0.5f, 0.25f},
                              {'B', 9, 0.75f, 0.75f, 0.5f, 0.75f}};
    const Uint32 types[] = {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP};
    const char* const type_names[] = {"down", "move", "up"};
    struct Step {
        int finger, step;  // 0 down, 1 move, 2 up
    };
    // Steps 1 and 2 both use the moved position: the lift happens where the move ended.
    auto event_of = [&](const Step& s) {
        const Finger& f = fingers[s.finger];
        const bool moved = s.step > 0;
        return finger(types[s.step], moved ? f.to_x : f.x, moved ? f.to_y : f.y, f.id);
    };
    // Quarters and halves are exact in binary floating point, so products such as 0.75 * 600 = 450
    // can be compared for equality further down.
    auto expected_of = [&](const Step& s) {
        const Finger& f = fingers[s.finger];
        const bool moved = s.step > 0;
        const Kind kinds[] = {Kind::down, Kind::move, Kind::up};
        return app::PointerEvent{kinds[s.step], (moved ? f.to_x : f.x) * 600.0,
                                 (moved ? f.to_y : f.y) * 1024.0};
    };
    auto text_of = [&](const std::vector<app::PointerEvent>& events) {
        std::string out;
        for (const app::PointerEvent& p : events) {
            const char* kind = p.kind == Kind::down ? "down" : p.kind == Kind::move ? "move" : "up";
            // PointerEvent is not asked for a finger id, so the finger is read off the position: a
            // down is at x 150 or 450, and at x 300 the height decides.
            const char who = p.x < 300 ? 'A' : p.x > 300 ? 'B' : p.y < 512 ? 'A' : 'B';
            out += std::string(out.empty() ? "" : " ") + kind + "@" + who;
        }
        return out.empty() ? std::string("nothing") : out;
    };
    // Each order: which of the six events are A's.
    for (int mask = 0; mask < 64; ++mask) {
        // Three set bits give each finger exactly three events, which leaves 20 of the 64 masks.
        if (__builtin_popcount(unsigned(mask)) != 3) continue;
        std::vector<Step> order;
        int next[2] = {0, 0};
        for (int i = 0; i < 6; ++i) {
            // Bit i set gives event i to A, and `next` hands out each finger's own steps in order.
            // Mask 7 is all of A and then all of B; mask 21 takes turns, A first.
            const int f = (mask >> i) & 1 ? 0 : 1;
            order.push_back({f, next[f]++});
        }
        // The rule: the first finger down is heard whole; the other only if
        // it goes down after the first has lifted.
        const int first = order.front().finger;
        // Both indexes are always set in the loop, since every order holds a lift of the first
        // finger and a press of the second.
        size_t first_up = 0, second_down = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            if (order[i].finger == first && order[i].step == 2) first_up = i;
            if (order[i].finger != first && order[i].step == 0) second_down = i;
        }
        std::vector<app::PointerEvent> want, got;
        // The test on the second finger is the same for all its events, so it is wanted whole or
        // not at all. With A down, B down, A up, B move, B up in the order, only A's three events
        // are wanted, even though B goes on after A has lifted.
        for (const Step& s : order)
            if (s.finger == first || second_down > first_up) want.push_back(expected_of(s));
        app::PointerInput input{.canvas_width = 600, .canvas_height = 1024};
        std::string name;
        for (const Step& s : order) {
            name += std::string(name.empty() ? "" : " ") + type_names[s.step] + "@" +
                    fingers[s.finger].name;
            if (const auto p = app::pointer_event(event_of(s), input)) got.push_back(*p);
        }
        // The text comparison comes first because its failure is readable; the next one also
        // checks the coordinates, which the text leaves out.
        EXPECT_EQ(text_of(got), text_of(want)) << name;
        EXPECT_EQ(got, want) << name;
        // Nothing is left held: the next finger down presses.
        EXPECT_EQ(app::pointer_event(finger(SDL_FINGERDOWN, 0.5f, 0.5f, 11), input),
                  (app::PointerEvent{Kind::down, 300, 512}))
            << name;
        std::printf("  %-44s -> %s\n", name.c_str(), text_of(got).c_str());
    }
}

// A key press and the wheel must both give nothing, though the wheel belongs to the mouse too.
TEST(PointerInput, OtherEventsAreNoPointer) {
    app::PointerInput input{.canvas_width = 600, .canvas_height = 1024};
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    EXPECT_EQ(app::pointer_event(e, input), std::nullopt);
    e.type = SDL_MOUSEWHEEL;
    EXPECT_EQ(app::pointer_event(e, input), std::nullopt);
}

}  // namespace
