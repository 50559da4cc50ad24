#pragma once
#include "runtime/draw_list.h"

namespace flow {

// The canvas the game is drawn on, in its units: a phone held upright, on
// warm paper.
inline constexpr rt::CanvasSize canvas{600, 1024, rt::Color::rgb(0xf6f1e7)};

}  // namespace flow
