#include "extras/extras_kinds.h"

#include "runtime/kind_registry.h"

namespace extras {

void register_extras_kinds(rt::KindRegistry& /*kinds*/) {}

}  // namespace extras
