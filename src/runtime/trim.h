#pragma once
#include <string_view>

namespace rt {

// Without the spaces, tabs and line ends around it.
constexpr std::string_view trim(std::string_view s) {
    constexpr std::string_view blank = " \t\r\n";
    while (!s.empty() && blank.find(s.front()) != std::string_view::npos) s.remove_prefix(1);
    while (!s.empty() && blank.find(s.back()) != std::string_view::npos) s.remove_suffix(1);
    return s;
}

}  // namespace rt
