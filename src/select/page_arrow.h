#pragma once
#include "runtime/object.h"

namespace selection {

// What both page arrows share: the pressed frame, and the refresh of every
// level button that ends each release on an arrow. Whether an arrow is shown
// is its alpha; a hidden arrow still takes the pointer.
class PageArrow : public rt::Object {
  public:
    void on_create(rt::World& world) override;
    void on_pressed(rt::World& world) override;
    void on_released(rt::World& world) override;
    void on_released_anywhere(rt::World& world) override;
    void on_describe(rt::World& world) override;

    bool shown() const { return alpha == 1; }
    void show() { alpha = 1; }
    void hide() { alpha = 0; }

  protected:
    virtual void turn_page(rt::World& world) = 0;
    virtual std::string_view label() const = 0;
    static void play_turn(rt::World& world);
    static void refresh_level_buttons(rt::World& world);
};

}  // namespace selection
