#pragma once
#include "extras/link_button.h"

namespace extras {

// o_rate: opens the game's page in the platform's app store, captioned
// "¡VALÓRANOS!".
class RateButton : public LinkButton {
  public:
    void on_create(rt::World& world) override;
    void on_draw(rt::World& world) override;

  protected:
    void act(rt::World& world) override;
};

}  // namespace extras
