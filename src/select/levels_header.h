#pragma once
#include "runtime/object.h"

namespace selection {

// o_levels_header: the level select screen's background, header band, title
// and page number. It has no picture of its own, so it never takes the pointer.
class LevelsHeader : public rt::Object {
  public:
    void on_create(rt::World& world) override;
    void on_draw(rt::World& world) override;
    void on_describe(rt::World& world) override;
};

}  // namespace selection
