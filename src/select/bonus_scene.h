#pragma once
#include "runtime/object.h"

namespace selection {

// o_esp_scene: the bonus screen's picture and, between it and the typed
// farewell, its title.
class BonusScene : public rt::Object {
  public:
    void on_create(rt::World& world) override;
    void on_draw(rt::World& world) override;
    // Back goes to the level select screen.
    void on_key(rt::World& world, rt::Key key) override;
    void on_describe(rt::World& world) override;
};

}  // namespace selection
