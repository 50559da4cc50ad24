/*
 * Declares the one call that adds the extras' kinds to a registry.
 */
#pragma once

namespace rt {
class KindRegistry;
}

namespace extras {

void register_extras_kinds(rt::KindRegistry& kinds);

}  // namespace extras
