#pragma once
#include "runtime/object.h"

namespace flow {

// o_init: seeds the random generator once per run, as the game starts.
class InitObject : public rt::Object {
  public:
    void on_create(rt::World& world) override;
};

}  // namespace flow
