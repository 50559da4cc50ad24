#pragma once
#include <optional>
#include <string_view>
#include <utility>

#include "runtime/world.h"

union SDL_Event;
struct SDL_Window;

namespace app {

// What a key does: a key the game hears, or the window's full screen.
struct KeyAction {
    rt::Key key = rt::Key::none;
    bool toggle_fullscreen = false;
    bool operator==(const KeyAction&) const = default;
};

// The action of an SDL key press, if it has one: Escape and a phone's back
// button go back, a-d and 1-4 (the keypad's too) choose, Enter and Space
// confirm, F11 and Alt+Enter switch full screen.
std::optional<KeyAction> key_action(const SDL_Event& event);

// Switches the window between full screen and its own size; true when it is
// now full screen. Without a window (headless) only the flag turns.
bool toggle_fullscreen(SDL_Window* window, bool& fullscreen);

// The action of an automation script's key name (escape, back, a-d, 1-4,
// return, space, f11). Here, so that the script reader needs no SDL.
inline std::optional<KeyAction> key_action_named(std::string_view name) {
    using rt::Key;
    static const std::pair<std::string_view, KeyAction> names[] = {
        {"escape", {Key::back}},   {"back", {Key::back}},    {"a", {Key::a}},
        {"b", {Key::b}},           {"c", {Key::c}},          {"d", {Key::d}},
        {"1", {Key::one}},         {"2", {Key::two}},        {"3", {Key::three}},
        {"4", {Key::four}},        {"return", {Key::enter}}, {"space", {Key::space}},
        {"f11", {Key::none, true}}};
    for (const auto& [n, action] : names)
        if (n == name) return action;
    return std::nullopt;
}

}  // namespace app
