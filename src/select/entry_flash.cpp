#include "select/entry_flash.h"

#include "runtime/world.h"

namespace selection {

void EntryFlash::on_create(rt::World& world) {
    world.create("o_eff_white", rt::World::canvas_width / 2, rt::World::canvas_height / 2);
}

}  // namespace selection
