/*
 * Gathers the kinds of all folders into one registry, so that screens and world.create can ask for
 * objects by name.
 */
#include "game/game_kinds.h"

#include "extras/extras_kinds.h"
#include "flow/init_object.h"
#include "flow/names.h"
#include "flow/title.h"
#include "level/level_kinds.h"
#include "runtime/kind_registry.h"
#include "select/select_kinds.h"

namespace game {

void register_game_kinds(rt::KindRegistry& kinds) {
    kinds.add<flow::InitObject>(flow::kinds::init);
    kinds.add<flow::Title>(flow::kinds::title);
    // Each folder registers its own classes, which keeps their headers out of this file.
    level::register_level_kinds(kinds);
    selection::register_select_kinds(kinds);
    extras::register_extras_kinds(kinds);
}

}  // namespace game
