#pragma once
#include <string_view>
#include <vector>

namespace rt {

// A drawn text breaks its lines at "#".
inline constexpr char line_break = '#';

// Calls `each` with every line of a drawn text, at least one.
template <class Each>
void each_text_line(std::string_view text, Each each) {
    for (std::size_t start = 0;;) {
        const std::size_t hash = text.find(line_break, start);
        each(text.substr(start, hash == std::string_view::npos ? hash : hash - start));
        if (hash == std::string_view::npos) return;
        start = hash + 1;
    }
}

// The lines of a drawn text, at least one.
inline std::vector<std::string_view> text_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    each_text_line(text, [&](std::string_view line) { lines.push_back(line); });
    return lines;
}

}  // namespace rt
