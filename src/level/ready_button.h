#pragma once
#include "runtime/object.h"

namespace level {

// o_ready: rises from below the bottom right corner and opens the result panel.
class ReadyButton : public rt::Object {
  public:
    void on_create(rt::World& world) override;
    void on_update(rt::World& world) override;
    void on_pressed(rt::World& world) override;
    void on_released(rt::World& world) override;
    void on_released_anywhere(rt::World& world) override;
    // Enter or space press it once it shows.
    void on_key(rt::World& world, rt::Key key) override;
    void on_describe(rt::World& world) override;

  private:
    void open_panel(rt::World& world);
    bool shows(const rt::World& world) const;

    long rises_ = 0;
    bool opened_ = false;
};

}  // namespace level
