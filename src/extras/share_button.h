#pragma once
#include "extras/link_button.h"

namespace extras {

// o_share: hands the game's Google Play address to the share sheet,
// captioned "COMPARTE". There is none on iOS.
class ShareButton : public LinkButton {
  public:
    void on_create(rt::World& world) override;
    void on_draw(rt::World& world) override;

  protected:
    void act(rt::World& world) override;
};

}  // namespace extras
