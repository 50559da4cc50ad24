#pragma once
#include "runtime/object.h"

namespace selection {

// o_level: one level of the page shown. Shows its number and, while the level
// is not open, a padlock; a tap opens the level once the input guard has
// passed, and a long press shows a small preview of the level's picture.
class LevelButton : public rt::Object {
  public:
    static constexpr int guard_frames = 15;
    static constexpr int preview_after = 20;

    void on_create(rt::World& world) override;
    void on_timer(rt::World& world, int slot) override;
    void on_draw(rt::World& world) override;
    bool draws_overlay() const override { return true; }
    void on_overlay(rt::World& world) override;
    void on_pressed(rt::World& world) override;
    void on_held(rt::World& world) override;
    void on_released(rt::World& world) override;
    void on_released_anywhere(rt::World& world) override;
    void on_leave(rt::World& world) override;
    bool apply_setting(std::string_view key, double value) override;
    void dump_fields(rt::FieldWriter& w) const override;
    void on_describe(rt::World& world) override;

    // Level number from the page and the slot, padlock from the flags.
    void refresh(rt::World& world);

  private:
    bool padlock_rule(const rt::World& world) const;
    // draw_number_ from the page and the slot, where both are whole and 1 to 10.
    void take_page_number(const rt::World& world);
    void open_level(rt::World& world);

    // A press opens the level only once the guard has passed; one held long
    // enough shows the preview instead.
    enum class Input { guarded, open };
    enum class Press { none, held, previewing };

    double number_ = 0;  // the slot on the page, 1..10, from the screen layout
    double draw_number_ = 0;
    bool locked_ = false;
    Input input_ = Input::guarded;
    Press press_ = Press::none;
    int held_frames_ = 0;
    double preview_level_ = 1;
};

}  // namespace selection
