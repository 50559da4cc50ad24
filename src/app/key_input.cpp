/*
 * Turns SDL key presses into the game's actions and flips the window's full screen. A press
 * becomes either a key for the game or a toggle request with Key::none, never both. The flag the
 * toggle changes belongs to the caller.
 */
#include "app/key_input.h"

#include <SDL_events.h>
#include <SDL_keyboard.h>
#include <SDL_log.h>
#include <SDL_video.h>

namespace app {

std::optional<KeyAction> key_action(const SDL_Event& e) {
    using rt::Key;
    // SDL repeats key-down events while a key is held; dropping them keeps a held F11 from
    // flipping the window back and forth.
    if (e.type != SDL_KEYDOWN || e.key.repeat) return std::nullopt;
    const SDL_Keycode code = e.key.keysym.sym;
    const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyAction{Key::back};
        case SDLK_F11:
            return KeyAction{Key::none, true};
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // Tested before plain Enter, so Alt+Enter does not also confirm something in the game.
            if (alt) return KeyAction{Key::none, true};
            return KeyAction{Key::enter};
        case SDLK_SPACE:
            return KeyAction{Key::space};
        case SDLK_a:
            return KeyAction{Key::a};
        case SDLK_b:
            return KeyAction{Key::b};
        case SDLK_c:
            return KeyAction{Key::c};
        case SDLK_d:
            return KeyAction{Key::d};
        case SDLK_1:
        case SDLK_KP_1:
            return KeyAction{Key::one};
        case SDLK_2:
        case SDLK_KP_2:
            return KeyAction{Key::two};
        case SDLK_3:
        case SDLK_KP_3:
            return KeyAction{Key::three};
        case SDLK_4:
        case SDLK_KP_4:
            return KeyAction{Key::four};
        default:
            return std::nullopt;
    }
}

bool toggle_fullscreen(SDL_Window* window, bool& fullscreen) {
    const bool want = !fullscreen;
    if (window && SDL_SetWindowFullscreen(window, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        SDL_Log("cannot switch full screen: %s", SDL_GetError());
        return fullscreen;
    }
    // Set only after SDL agreed, so a failed switch leaves the flag matching the window.
    fullscreen = want;
    return fullscreen;
}

}  // namespace app
