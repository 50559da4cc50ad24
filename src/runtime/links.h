#pragma once
#include <string_view>

namespace rt {

enum class ShareResult { sheet, clipboard, failed };

// A rectangle of the canvas, in canvas units.
struct CanvasRect {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The system browser and the system share sheet.
class Links {
  public:
    virtual ~Links() = default;
    virtual void open_url(std::string_view address) = 0;
    // On a platform without a share sheet the text goes to the clipboard.
    // `from` is the share button: a tablet's sheet points at it.
    virtual ShareResult share(std::string_view text, const CanvasRect& from) = 0;
};

}  // namespace rt
