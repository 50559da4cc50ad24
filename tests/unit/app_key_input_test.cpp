// The window's keys as the game hears them.
#include <SDL_events.h>
#include <gtest/gtest.h>

#include "app/key_input.h"

namespace {

// The event starts zeroed, so what is not given here, such as the window or the scancode, is 0. A
// repeat other than 0 marks a key-down that SDL sends because the key is held.
SDL_Event key_event(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

TEST(KeyInput, EachKeyHasItsAction) {
    using app::KeyAction;
    using rt::Key;
    // nullopt means the key is ignored, which differs from Key::none with true: that one is an
    // action, the switch of fullscreen. Return with Alt held must give the switch alone and no
    // enter.
    const struct {
        SDL_Event event;
        std::optional<KeyAction> action;
    } cases[] = {
        {key_event(SDL_KEYDOWN, SDLK_ESCAPE), KeyAction{Key::back}},
        {key_event(SDL_KEYDOWN, SDLK_AC_BACK), KeyAction{Key::back}},
        {key_event(SDL_KEYDOWN, SDLK_a), KeyAction{Key::a}},
        {key_event(SDL_KEYDOWN, SDLK_d), KeyAction{Key::d}},
        {key_event(SDL_KEYDOWN, SDLK_1), KeyAction{Key::one}},
        {key_event(SDL_KEYDOWN, SDLK_KP_4), KeyAction{Key::four}},
        {key_event(SDL_KEYDOWN, SDLK_RETURN), KeyAction{Key::enter}},
        {key_event(SDL_KEYDOWN, SDLK_KP_ENTER), KeyAction{Key::enter}},
        {key_event(SDL_KEYDOWN, SDLK_SPACE), KeyAction{Key::space}},
        {key_event(SDL_KEYDOWN, SDLK_F11), KeyAction{Key::none, true}},
        {key_event(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT), KeyAction{Key::none, true}},
        {key_event(SDL_KEYDOWN, SDLK_e), std::nullopt},
        {key_event(SDL_KEYDOWN, SDLK_5), std::nullopt},
        {key_event(SDL_KEYUP, SDLK_a), std::nullopt},
        {key_event(SDL_KEYDOWN, SDLK_a, KMOD_NONE, 1), std::nullopt},  // held: repeats
    };
    // An event has no readable form, so a failure names its row, counted from 0.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(app::key_action(cases[i].event), cases[i].action) << "case " << i;
}

TEST(KeyInput, ScriptNamesAreTheSameKeys) {
    EXPECT_EQ(app::key_action_named("escape"), app::key_action_named("back"));
    EXPECT_EQ(app::key_action_named("return")->key, rt::Key::enter);
    EXPECT_TRUE(app::key_action_named("f11")->toggle_fullscreen);
    // Names must match exactly: the Return key goes by "return" although its action is Key::enter,
    // "A" fails on its case, and combinations are not parsed. Each of these gives an empty
    // optional.
    for (const char* bad : {"", "enter", "A", "5", "f12", "alt+return"})
        EXPECT_FALSE(app::key_action_named(bad)) << bad;
}

}  // namespace
