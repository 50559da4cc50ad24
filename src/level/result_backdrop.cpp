/*
 * Sets up one picture at creation, 25 times its size both ways and nine tenths opaque.
 */
#include "level/result_backdrop.h"

#include "flow/names.h"
#include "level/depths.h"
#include "runtime/world.h"

namespace level {

void ResultBackdrop::on_create(rt::World& world) {
    picture = world.picture(flow::pictures::result_backdrop);
    depth = depths::backdrop;
    xscale = yscale = 25;
    alpha = 0.9;
}

}  // namespace level
