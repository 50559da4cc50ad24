#pragma once
#include "level/result_button.h"

namespace level {

// o_goto_retry: the same level again after a wrong answer; writes nothing.
class RetryButton : public ResultButton {
  public:
    RetryButton();

  protected:
    bool leads() const override { return true; }
    void act(rt::World& world) override;
};

}  // namespace level
