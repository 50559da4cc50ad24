#pragma once
#include "extras/link_button.h"

namespace extras {

// o_facebook: opens the maker's page on Facebook.
class FacebookButton : public LinkButton {
  public:
    void on_create(rt::World& world) override;

  protected:
    void act(rt::World& world) override;
};

}  // namespace extras
