/*
 * Runs the factory stored under the name; an unknown name gives null.
 */
#include "runtime/kind_registry.h"

namespace rt {

std::unique_ptr<Object> KindRegistry::make(std::string_view name) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    return it->second();
}

}  // namespace rt
