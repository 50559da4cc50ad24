/*
 * Sets the picture and places it at depth 1000, behind the rest of the level screen.
 */
#include "level/level_background.h"

#include "flow/names.h"
#include "level/depths.h"
#include "runtime/world.h"

namespace level {

void LevelBackground::on_create(rt::World& world) {
    picture = world.picture(flow::pictures::level_background);
    depth = depths::background;
}

}  // namespace level
