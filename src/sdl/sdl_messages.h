#pragma once
#include "runtime/messages.h"

namespace sdl {

// The runtime's messages into SDL_Log: standard error on the desktop, the
// system log on a phone.
class SdlMessages : public rt::Messages {
  public:
    void say(std::string_view message) override;
};

}  // namespace sdl
