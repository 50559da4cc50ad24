#pragma once
#include <string_view>

#include "runtime/draw_list.h"

namespace rt {

// Measures of drawn text, in canvas units. A text that holds "#" measures as
// its widest line, and its height counts every line.
class TextMetrics {
  public:
    virtual ~TextMetrics() = default;
    virtual double text_width(Font font, std::string_view text) = 0;
    virtual double text_height(Font font, std::string_view text) = 0;
};

}  // namespace rt
