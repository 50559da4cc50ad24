#include "select/entry_flash.h"

#include "flow/names.h"
#include "runtime/world.h"

namespace selection {

void EntryFlash::on_create(rt::World& world) {
    world.create(flow::kinds::white_flash, rt::World::canvas_width / 2,
                 rt::World::canvas_height / 2);
}

}  // namespace selection
