#pragma once
#include "runtime/object.h"

namespace selection {

// o_control_levels: placed first on the level select screen, so that every
// other object of the screen finds page 1 and freshly read flags.
class LevelsController : public rt::Object {
  public:
    void on_create(rt::World& world) override;
    // Back goes to the title.
    void on_key(rt::World& world, rt::Key key) override;
};

}  // namespace selection
