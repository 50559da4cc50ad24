#pragma once
#include "runtime/object.h"

namespace level {

// o_level_bg: the paper the level screen is drawn on; takes no part in play.
class LevelBackground : public rt::Object {
  public:
    void on_create(rt::World& world) override;
};

}  // namespace level
