#pragma once
#include "runtime/object.h"

namespace level {

// o_correct: judges the chosen option when it is created, then shrinks from
// fifteen times its size to its own size and stays until the screen ends; for a
// player who asked for less motion it shows at its own size from the start.
class VerdictStamp : public rt::Object {
  public:
    void on_create(rt::World& world) override;
    void on_update(rt::World& world) override;
    void dump_fields(rt::FieldWriter& w) const override;
    void on_describe(rt::World& world) override;

  private:
    double size_ = 15;
};

}  // namespace level
