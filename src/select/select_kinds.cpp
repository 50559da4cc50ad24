#include "select/select_kinds.h"

#include "runtime/kind_registry.h"

namespace selection {

void register_select_kinds(rt::KindRegistry& /*kinds*/) {}

}  // namespace selection
