#pragma once
#include "runtime/object.h"

namespace level {

// o_eff_white: a white cover of the whole canvas that fades out and removes itself.
class WhiteFlash : public rt::Object {
  public:
    void on_create(rt::World& world) override;
    void on_update(rt::World& world) override;

  private:
    int updates_ = 0;
};

}  // namespace level
