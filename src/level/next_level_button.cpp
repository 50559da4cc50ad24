#include "level/next_level_button.h"

#include "content/interface_texts.h"
#include "flow/progress_store.h"
#include "runtime/world.h"

namespace level {

NextLevelButton::NextLevelButton()
    : ResultButton(std::string(content::next_level_label), rt::Font::q) {}

bool NextLevelButton::armed(rt::World& world) const {
    return world.platform() == rt::PlatformKind::ios || world.game.level < 100;
}

void NextLevelButton::act(rt::World& world) {
    if (world.current_screen() != "r_level") return;
    flow::store_next_level(world);
    world.switch_to("r_level");
}

}  // namespace level
