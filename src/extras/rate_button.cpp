/*
 * Draws the caption after the button itself, and on its action passes open the App Store link on
 * iOS, the Google Play link elsewhere.
 */
#include "extras/rate_button.h"

#include "flow/interface_texts.h"
#include "runtime/world.h"

namespace extras {

void RateButton::on_create(rt::World& world) {
    picture = world.picture("s_rate");
}

void RateButton::on_draw(rt::World& world) {
    world.draw_self(*this);
    draw_caption(world, flow::rate_caption);
}

void RateButton::act(rt::World& world) {
    open(world, world.platform() == rt::PlatformKind::ios ? Link::app_store : Link::google_play);
}

}  // namespace extras
