#pragma once
#include "runtime/object.h"

namespace selection {

// o_level_special: a plain numbered button that leads to the bonus screen;
// its number comes from the screen layout (number_esp).
class LevelSpecialButton : public rt::Object {
  public:
    void on_create(rt::World& world) override;
    void on_timer(rt::World& world, int slot) override;
    void on_draw(rt::World& world) override;
    void on_pressed(rt::World& world) override;
    void on_released(rt::World& world) override;
    void on_released_anywhere(rt::World& world) override;
    bool apply_setting(std::string_view key, double value) override;
    void dump_fields(rt::FieldWriter& w) const override;
    void on_describe(rt::World& world) override;

  private:
    double number_esp_ = 0;
    double draw_number_ = 0;
};

}  // namespace selection
