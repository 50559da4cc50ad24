#pragma once
#include "runtime/object.h"

namespace flow {

// o_title: the first screen; a press anywhere starts the music and goes on
// to the level select screen. Back leaves the game.
class Title : public rt::Object {
  public:
    void on_create(rt::World& world) override;
    void on_down_anywhere(rt::World& world) override;
    void on_key(rt::World& world, rt::Key key) override;
    void on_describe(rt::World& world) override;
};

}  // namespace flow
