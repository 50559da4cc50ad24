#include "content/level_picture.h"

#include <cmath>

namespace content {

std::optional<std::string> level_picture_name(double level) {
    if (!(level >= 1 && level <= 100) || std::floor(level) != level) return std::nullopt;
    return "s_" + std::to_string(int(level));
}

}  // namespace content
