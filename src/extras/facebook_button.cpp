/*
 * Sets the button's picture on creation and passes the Facebook page link to open.
 */
#include "extras/facebook_button.h"

#include "runtime/world.h"

namespace extras {

void FacebookButton::on_create(rt::World& world) {
    picture = world.picture("s_facebook");
}

void FacebookButton::act(rt::World& world) {
    open(world, Link::facebook_page);
}

}  // namespace extras
