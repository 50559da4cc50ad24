/*
 * Turns a level given as a double into its picture's name: 7.0 gives "s_7".
 */
#include "content/level_picture.h"

#include "flow/level_number.h"

namespace content {

std::optional<std::string> level_picture_name(double level) {
    const std::optional<flow::LevelNumber> n = flow::LevelNumber::from(level);
    if (!n) return std::nullopt;
    return "s_" + std::to_string(n->value());
}

}  // namespace content
