/*
 * Declares the call that adds the selection objects to a kind registry.
 */
#pragma once

namespace rt {
class KindRegistry;
}

namespace selection {

void register_select_kinds(rt::KindRegistry& kinds);

}  // namespace selection
