/*
 * Creates one white flash object at the middle of the canvas and does nothing more itself.
 */
#include "select/entry_flash.h"

#include "flow/canvas.h"
#include "flow/names.h"
#include "runtime/world.h"

namespace selection {

void EntryFlash::on_create(rt::World& world) {
    world.create(flow::kinds::white_flash, flow::canvas.width / 2, flow::canvas.height / 2);
}

}  // namespace selection
