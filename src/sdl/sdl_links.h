#pragma once
#include "runtime/links.h"
#include "runtime/platform_kind.h"

namespace sdl {

// The system browser through SDL (never a shell). The desktop has no share
// sheet: the text goes to the clipboard. The phones' share sheet is their
// own platform layer's.
class SdlLinks : public rt::Links {
  public:
    explicit SdlLinks(rt::PlatformKind kind) : kind_(kind) {}
    void open_url(std::string_view address) override;
    rt::ShareResult share(std::string_view text, const rt::CanvasRect& from) override;

  private:
    rt::PlatformKind kind_;
};

// The platform kind of the machine the game runs on.
rt::PlatformKind platform_kind();

}  // namespace sdl
