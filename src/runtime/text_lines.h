#pragma once
#include <string_view>
#include <vector>

namespace rt {

// A drawn text breaks its lines at "#".
inline constexpr char line_break = '#';

// The lines of a drawn text, at least one.
inline std::vector<std::string_view> text_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t hash = text.find(line_break, start);
        lines.push_back(text.substr(start, hash == std::string_view::npos ? hash : hash - start));
        if (hash == std::string_view::npos) return lines;
        start = hash + 1;
    }
}

}  // namespace rt
