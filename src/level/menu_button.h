#pragma once
#include "level/result_button.h"

namespace level {

// o_goto_menu: back to the level select screen, from whatever screen holds it.
class MenuButton : public ResultButton {
  public:
    MenuButton();

  protected:
    void act(rt::World& world) override;
};

}  // namespace level
