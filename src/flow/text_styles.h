#pragma once
#include "runtime/draw_list.h"

namespace flow {

// The game's fonts, in the order of font_names.
namespace fonts {
inline constexpr rt::Font question{0};  // the level's question and headings
inline constexpr rt::Font answer{1};    // options and outcomes
inline constexpr rt::Font big{2};
inline constexpr rt::Font small{3};
}  // namespace fonts

// The tables of fonts/fonts.toml, one for each font above.
inline constexpr const char* font_names[] = {"f_gd_q", "f_gd_a", "f_gd_big", "f_gd_small"};

namespace colors {
inline constexpr rt::Color dark_grey = rt::Color::rgb(0x404040);
inline constexpr rt::Color mid_grey = rt::Color::rgb(0x808080);
}  // namespace colors

// Most of the game's texts: centred on their point.
constexpr rt::TextStyle centred(rt::Font font, rt::Color color = colors::dark_grey) {
    return {font, color, rt::HAlign::center, rt::VAlign::middle};
}

}  // namespace flow
