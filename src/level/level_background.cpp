#include "level/level_background.h"

#include "level/depths.h"
#include "runtime/world.h"

namespace level {

void LevelBackground::on_create(rt::World& world) {
    picture = world.picture("s_level_bg");
    depth = depths::background;
}

}  // namespace level
