#pragma once
#include "runtime/platform_kind.h"

namespace web {

// Links in the JS that SDL's audio needs; call once at start.
void prepare();

// The platform kind the page found (user agent, or ?platform=).
rt::PlatformKind platform_kind();
// Tells the page a frame is on the screen (the first one ends the loading).
void frame_shown();
// Tells the page the game ended, with its exit status.
void finished(int status);

}  // namespace web
