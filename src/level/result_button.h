#pragma once
#include <string>

#include "runtime/draw_list.h"
#include "runtime/object.h"

namespace level {

// What the result buttons share: they ignore the pointer until their arming
// timer (slot 0) makes them live, mark a press by alpha and act on a release.
class ResultButton : public rt::Object {
  public:
    void on_create(rt::World& world) override;
    void on_timer(rt::World& world, int slot) override;
    void on_pressed(rt::World& world) override;
    void on_released(rt::World& world) override;
    void on_released_anywhere(rt::World& world) override;
    // Enter or space act on the panel's lead button as a release on it would.
    void on_key(rt::World& world, rt::Key key) override;
    void on_draw(rt::World& world) override;
    void dump_fields(rt::FieldWriter& w) const override;
    void on_describe(rt::World& world) override;

    bool live() const { return can_click_ == 1; }

  protected:
    ResultButton(std::string label, std::string_view spoken, rt::Font font, double label_dx = 0)
        : label_(std::move(label)), spoken_(spoken), font_(font), label_dx_(label_dx) {}

    virtual bool armed(rt::World&) const { return true; }
    // The button that Enter presses: the next level, or the retry.
    virtual bool leads() const { return false; }
    virtual void act(rt::World& world) = 0;

  private:
    std::string label_;
    std::string_view spoken_;
    rt::Font font_;
    double label_dx_;
    int can_click_ = 0;
};

}  // namespace level
