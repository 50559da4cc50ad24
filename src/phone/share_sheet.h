#pragma once
#include <string_view>

struct SDL_Window;

namespace phone {

// A rectangle in the window's own coordinates (points on iOS).
struct WindowRect {
    float x = 0, y = 0, w = 0, h = 0;
};

// The system's share sheet with the text, pointing at `from` where the
// system shows it as a popover (an iPad). True when the sheet was asked for.
// Each phone's layer defines it: android_share_sheet.cpp, ios_share_sheet.mm.
bool show_share_sheet(SDL_Window* window, std::string_view text, const WindowRect& from);

}  // namespace phone
