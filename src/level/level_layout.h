#pragma once
// Where the level screen draws its picture and the level number, in canvas
// units. The picture build draws a tag in each frame's top-left corner for the
// number (assets/pictures/parts/frame.svg); the interface lint checks that
// the number drawn here fits inside it.

namespace level::layout {

// The level picture's top left corner, its frame the option shown.
inline constexpr double picture_x = 0;
inline constexpr double picture_y = 6;
// The level's number, in the top left corner.
inline constexpr double number_x = 4;
inline constexpr double number_y = 0;

}  // namespace level::layout
