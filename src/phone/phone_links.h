#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "phone/share_sheet.h"
#include "runtime/links.h"

struct SDL_Renderer;

namespace phone {

// The links on a phone: the system browser, and the system's share sheet
// pointing at the share button (in the window's coordinates).
class PhoneLinks : public rt::Links {
  public:
    using Browser = std::function<bool(std::string_view address)>;
    using Sheet = std::function<bool(std::string_view text, const WindowRect& from)>;
    using ToWindow = std::function<WindowRect(const rt::CanvasRect& rect)>;

    PhoneLinks(Browser browser, Sheet sheet, ToWindow to_window)
        : browser_(std::move(browser)),
          sheet_(std::move(sheet)),
          to_window_(std::move(to_window)) {}

    void open_url(std::string_view address) override;
    rt::ShareResult share(std::string_view text, const rt::CanvasRect& from) override;

  private:
    Browser browser_;
    Sheet sheet_;
    ToWindow to_window_;
};

// Where a rectangle of the canvas is in the renderer's window: the renderer
// shows the canvas at its logical size, scaled and letterboxed.
WindowRect canvas_to_window(SDL_Renderer* renderer, const rt::CanvasRect& rect);

// PhoneLinks on SDL: SDL_OpenURL, and show_share_sheet on the renderer's window.
std::unique_ptr<rt::Links> make_phone_links(SDL_Renderer* renderer);

}  // namespace phone
