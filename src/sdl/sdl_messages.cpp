/*
 * Logs each message by its length, so it needs no terminator.
 */
#include "sdl/sdl_messages.h"

#include <SDL_log.h>

namespace sdl {

void SdlMessages::say(std::string_view message) {
    SDL_Log("%.*s", int(message.size()), message.data());
}

}  // namespace sdl
