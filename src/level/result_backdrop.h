#pragma once
#include "runtime/object.h"

namespace level {

// o_eff_ads: the veil laid over the level screen under the result buttons.
class ResultBackdrop : public rt::Object {
  public:
    void on_create(rt::World& world) override;
};

}  // namespace level
