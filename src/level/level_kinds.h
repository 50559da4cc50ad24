/*
 * Lets the game register the level kinds without including their classes.
 */
#pragma once

namespace rt {
class KindRegistry;
}

namespace level {

void register_level_kinds(rt::KindRegistry& kinds);

}  // namespace level
