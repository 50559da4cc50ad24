#pragma once
#include "runtime/object.h"

namespace extras {

// o_notice: "Enlace copiado" near the bottom of the screen for 120 frames,
// after the share button put the address on the desktop's clipboard.
class Notice : public rt::Object {
  public:
    static constexpr int lifetime = 120;

    void on_create(rt::World& world) override;
    void on_timer(rt::World& world, int slot) override;
    void on_draw(rt::World& world) override;
    void on_describe(rt::World& world) override;
    void dump_fields(rt::FieldWriter& w) const override;
};

}  // namespace extras
