/*
 * Shows an enlarged white picture that fades and then removes itself; reduced motion gives it a
 * separate starting alpha and length.
 */
#include "level/white_flash.h"

#include "flow/names.h"
#include "level/depths.h"
#include "runtime/world.h"

namespace level {

void WhiteFlash::on_create(rt::World& world) {
    picture = world.picture(flow::pictures::white);
    depth = depths::flash;
    xscale = yscale = 25;
    gentle_ = world.reduced_motion();
    alpha = gentle_ ? gentle_alpha : 1;
}

void WhiteFlash::on_update(rt::World& world) {
    // Fifties rather than repeated subtraction keep 0.98, 0.96 ... exact.
    ++updates_;
    if (gentle_) {
        alpha = gentle_alpha * double(gentle_updates - updates_) / gentle_updates;
        if (updates_ >= gentle_updates) world.remove(*this);
        return;
    }
    alpha = double(50 - updates_) / 50;
    // The 48th update leaves 0.04 and the 49th 0.02, so the flash goes on the 49th.
    if (alpha < 0.03) world.remove(*this);
}

}  // namespace level
