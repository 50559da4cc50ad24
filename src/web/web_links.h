#pragma once
#include "runtime/links.h"

namespace web {

// The browser's side of links: a new tab for http(s) addresses only, and the
// share sheet where the browser has one, else the clipboard.
class WebLinks : public rt::Links {
  public:
    void open_url(std::string_view address) override;
    rt::ShareResult share(std::string_view text, const rt::CanvasRect& from) override;
};

}  // namespace web
