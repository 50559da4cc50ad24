#pragma once
#include <string_view>

namespace rt {

enum class ShareResult { sheet, clipboard, failed };

// The system browser and the system share sheet.
class Links {
  public:
    virtual ~Links() = default;
    virtual void open_url(std::string_view address) = 0;
    // On a platform without a share sheet the text goes to the clipboard.
    virtual ShareResult share(std::string_view text) = 0;
};

}  // namespace rt
