#pragma once
#include "extras/link_button.h"

namespace extras {

// o_twitter: opens the maker's profile on Twitter.
class TwitterButton : public LinkButton {
  public:
    void on_create(rt::World& world) override;

  protected:
    void act(rt::World& world) override;
};

}  // namespace extras
