/*
 * Shows the title picture and turns a press anywhere into the move to level select, starting the
 * looping music first unless it already plays; the back key quits.
 */
#include "flow/title.h"

#include "flow/names.h"
#include "flow/spoken_texts.h"
#include "runtime/sound.h"
#include "runtime/world.h"

namespace flow {

void Title::on_create(rt::World& world) {
    picture = world.picture(flow::pictures::title);
}

void Title::on_down_anywhere(rt::World& world) {
    // Back from the level select screen comes here with the music on: it plays on.
    if (!world.sound().is_playing(sounds::music)) world.sound().play(sounds::music, true, 1);
    world.switch_to(flow::screens::level_select);
}

void Title::on_key(rt::World& world, rt::Key key) {
    if (key == rt::Key::back) world.quit();
}

void Title::on_describe(rt::World& world) {
    // The press counts anywhere, so the start button is described with the whole canvas as its
    // box, the same one as the heading.
    const rt::Box whole{0, 0, world.canvas().width, world.canvas().height};
    world.describe(rt::Role::heading, std::string(title_heading_label), whole);
    world.describe(rt::Role::button, std::string(start_label), whole, rt::Availability::live, {},
                   true);
}

}  // namespace flow
