#pragma once
#include "level/result_button.h"

namespace level {

// o_goto_nextlevel: stores the next level and starts the level screen afresh.
// At level 100 it never becomes live, except on iOS.
class NextLevelButton : public ResultButton {
  public:
    NextLevelButton();

  protected:
    bool leads() const override { return true; }
    bool armed(rt::World& world) const override;
    void act(rt::World& world) override;
};

}  // namespace level
