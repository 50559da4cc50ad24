/*
 * Ties the classes of the level select and bonus screens to the kind names in flow::kinds, so that
 * objects can be made by name. PageArrow is left out, being abstract: only its two subclasses are
 * added. The white_flash kind that EntryFlash creates is not added here.
 */
#include "select/select_kinds.h"

#include "flow/names.h"
#include "runtime/kind_registry.h"
#include "select/bonus_scene.h"
#include "select/entry_flash.h"
#include "select/level_button.h"
#include "select/level_special_button.h"
#include "select/levels_controller.h"
#include "select/levels_header.h"
#include "select/next_arrow.h"
#include "select/previous_arrow.h"

namespace selection {

void register_select_kinds(rt::KindRegistry& kinds) {
    kinds.add<LevelsController>(flow::kinds::levels_controller);
    kinds.add<LevelsHeader>(flow::kinds::levels_header);
    kinds.add<EntryFlash>(flow::kinds::entry_flash);
    kinds.add<NextArrow>(flow::kinds::next_arrow);
    kinds.add<PreviousArrow>(flow::kinds::previous_arrow);
    kinds.add<LevelButton>(flow::kinds::level_button);
    kinds.add<LevelSpecialButton>(flow::kinds::special_button);
    kinds.add<BonusScene>(flow::kinds::bonus_scene);
}

}  // namespace selection
