#pragma once

namespace selection {

// Drawing order of the level select screen, deepest first.
namespace depths {
inline constexpr int background = 1000;
inline constexpr int button = 0;
}  // namespace depths

}  // namespace selection
