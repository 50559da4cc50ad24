#pragma once
#include "runtime/draw_list.h"

namespace flow {

// The canvas the game is drawn on, in its units: a phone held upright.
inline constexpr rt::CanvasSize canvas{600, 1024};

}  // namespace flow
