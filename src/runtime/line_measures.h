#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/text_metrics.h"

namespace rt {

// Measures of drawn text made of a font's measures of one line, each line's
// width kept: the typewriter measures the same words every frame.
class LineMeasures : public TextMetrics {
  public:
    double text_width(Font font, std::string_view text) override;
    double text_height(Font font, std::string_view text) override;
    virtual double line_height(Font font) const = 0;

  protected:
    // The width of a line without "#", as the font measures it.
    virtual double measure_line(Font font, std::string_view line) = 0;

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::vector<std::unordered_map<std::string, double, Hash, std::equal_to<>>> widths_;
};

}  // namespace rt
