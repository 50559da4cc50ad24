/*
 * Sets the button's picture on creation and passes the Twitter page link to open.
 */
#include "extras/twitter_button.h"

#include "runtime/world.h"

namespace extras {

void TwitterButton::on_create(rt::World& world) {
    picture = world.picture("s_twitter");
}

void TwitterButton::act(rt::World& world) {
    open(world, Link::twitter_page);
}

}  // namespace extras
