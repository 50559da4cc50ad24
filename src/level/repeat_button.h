#pragma once
#include "level/result_button.h"

namespace level {

// o_goto_repeat: the same level again after a right answer. It writes nothing:
// the store still holds the level.
class RepeatButton : public ResultButton {
  public:
    RepeatButton();

  protected:
    void act(rt::World& world) override;
};

}  // namespace level
