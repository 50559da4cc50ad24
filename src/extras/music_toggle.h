#pragma once
#include "runtime/object.h"

namespace extras {

// o_music: stops and restarts the background music. Frame 0 shows it on,
// frame 1 off; the frame is the toggle's whole state.
class MusicToggle : public rt::Object {
  public:
    void on_create(rt::World& world) override;
    void on_pressed(rt::World& world) override;
    void on_released(rt::World& world) override;
    void on_released_anywhere(rt::World& world) override;
    void on_describe(rt::World& world) override;
};

}  // namespace extras
