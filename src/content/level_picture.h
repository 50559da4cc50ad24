#pragma once
#include <optional>
#include <string>

namespace content {

// The picture of a level: "s_N" for a whole number N from 1 to 100, none otherwise.
std::optional<std::string> level_picture_name(double level);

}  // namespace content
