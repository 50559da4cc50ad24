/*
 * Arms and idles timer slots, and supplies the default drawing.
 */
#include "runtime/object.h"

#include "runtime/world.h"

namespace rt {

void Object::set_timer(int slot, int frames) {
    if (slot < 0 || slot >= timer_slots) return;
    timers_[slot] = frames >= 1 ? frames : -1;
    // Also cancels a firing already due this frame.
    due_[slot] = false;
}

void Object::stop_timer(int slot) {
    set_timer(slot, -1);
}

void Object::on_draw(World& world) {
    world.draw_self(*this);
}

}  // namespace rt
