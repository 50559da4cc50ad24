#pragma once
#include "runtime/object.h"

namespace selection {

// o_choose_level: the white flash with which the level select screen opens.
class EntryFlash : public rt::Object {
  public:
    void on_create(rt::World& world) override;
};

}  // namespace selection
