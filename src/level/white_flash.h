#pragma once
#include "runtime/object.h"

namespace level {

// o_eff_white: a white cover of the whole canvas that fades out and removes itself;
// for a player who asked for less motion, a faint veil that fades in a quarter of the time.
class WhiteFlash : public rt::Object {
  public:
    void on_create(rt::World& world) override;
    void on_update(rt::World& world) override;

    static constexpr int gentle_updates = 12;
    static constexpr double gentle_alpha = 0.3;

  private:
    int updates_ = 0;
    bool gentle_ = false;
};

}  // namespace level
