/*
 * Sizes text of one or more lines by taking its widest line and counting its lines. Line widths
 * are kept per font, so a repeated line is normally looked up, not measured again.
 */
#include "runtime/line_measures.h"

#include <algorithm>

#include "runtime/text_lines.h"

namespace rt {

double LineMeasures::text_width(Font font, std::string_view text) {
    if (font.index < 0) return 0;
    if (size_t(font.index) >= widths_.size()) widths_.resize(size_t(font.index) + 1);
    auto& widths = widths_[size_t(font.index)];
    double widest = 0;
    each_text_line(text, [&](std::string_view line) {
        auto it = widths.find(line);
        if (it == widths.end()) {
            // A typed text's every length once: enough for the longest outcome many times over.
            if (widths.size() > 20000) widths.clear();
            // The line is copied into the key, so the entry outlives the caller's text; an empty
            // line is 0 wide without asking the font.
            it = widths.emplace(line, line.empty() ? 0.0 : measure_line(font, line)).first;
        }
        widest = std::max(widest, it->second);
    });
    return widest;
}

double LineMeasures::text_height(Font font, std::string_view text) {
    double lines = 0;
    each_text_line(text, [&](std::string_view) { ++lines; });
    return lines * line_height(font);
}

}  // namespace rt
