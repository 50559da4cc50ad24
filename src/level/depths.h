#pragma once

namespace level {

// Drawing order of the level screen, deepest first.
namespace depths {
inline constexpr int background = 1000;
inline constexpr int controller = 100;
inline constexpr int stamp = 50;
inline constexpr int ready = 40;
inline constexpr int backdrop = 30;
inline constexpr int result_button = 20;
inline constexpr int flash = -1000;
}  // namespace depths

}  // namespace level
