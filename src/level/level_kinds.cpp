#include "level/level_kinds.h"

#include "runtime/kind_registry.h"

namespace level {

void register_level_kinds(rt::KindRegistry& /*kinds*/) {}

}  // namespace level
