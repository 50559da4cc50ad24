#pragma once
#include <string_view>

#include "extras/link_settings.h"
#include "runtime/object.h"

namespace extras {

// What the four link buttons share: the pressed alpha, the click and the
// action on a release on them.
class LinkButton : public rt::Object {
  public:
    void on_pressed(rt::World& world) override;
    void on_released(rt::World& world) override;
    void on_released_anywhere(rt::World& world) override;

  protected:
    virtual void act(rt::World& world) = 0;
    // The setting's address, or nullptr when it was skipped at start.
    static const std::string* address(const rt::World& world, Link link);
    static void open(rt::World& world, Link link);
    void draw_caption(rt::World& world, std::string_view caption) const;
};

}  // namespace extras
