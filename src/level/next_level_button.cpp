/*
 * Stores the next level and then opens the level screen again.
 */
#include "level/next_level_button.h"

#include "flow/game_state.h"
#include "flow/interface_texts.h"
#include "flow/level_number.h"
#include "flow/names.h"
#include "flow/progress_store.h"
#include "flow/spoken_texts.h"
#include "flow/text_styles.h"
#include "runtime/world.h"

namespace level {

NextLevelButton::NextLevelButton()
    : ResultButton(std::string(flow::next_level_label), flow::next_level_spoken,
                   flow::fonts::question) {}

// Asked once, on creation: outside iOS the last level leaves the button dead, since its timer is
// not set.
bool NextLevelButton::armed(rt::World& world) const {
    return world.platform() == rt::PlatformKind::ios ||
           flow::state(world).level < flow::LevelNumber::last;
}

void NextLevelButton::act(rt::World& world) {
    if (world.current_screen() != flow::screens::level) return;
    // Stored first, because the new screen loads its level as it starts.
    flow::store_next_level(world);
    world.switch_to(flow::screens::level);
}

}  // namespace level
