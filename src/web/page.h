#pragma once
#include <string_view>

#include "runtime/platform_kind.h"

namespace web {

// Links in the JS that SDL's audio needs; call once at start.
void prepare();

// The platform kind the page found (user agent, or ?platform=).
rt::PlatformKind platform_kind();
// Tells the page `count` frames ran and the last is on the screen (the first
// one ends the loading).
void frames_shown(int count);
// Tells the page another screen shows (its history follows the game's).
void screen_shown(std::string_view screen);
// Whether the page can draw with WebGL; without it SDL draws in software.
bool has_webgl();
// Tells the page the game ended, with its exit status.
void finished(int status);

}  // namespace web
