#include "flow/title.h"

#include "flow/names.h"
#include "runtime/sound.h"
#include "runtime/world.h"

namespace flow {

void Title::on_create(rt::World& world) {
    picture = world.picture("s_title");
}

void Title::on_down_anywhere(rt::World& world) {
    world.sound().play(sounds::music, true, 1);
    world.switch_to(flow::screens::level_select);
}

}  // namespace flow
