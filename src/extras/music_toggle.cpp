#include "extras/music_toggle.h"

#include "flow/names.h"
#include "flow/spoken_texts.h"
#include "runtime/sound.h"
#include "runtime/world.h"

namespace extras {

void MusicToggle::on_create(rt::World& world) {
    picture = world.picture(flow::pictures::music);
    frame = world.sound().is_playing(flow::sounds::music) ? 0 : 1;
}

void MusicToggle::on_pressed(rt::World&) {
    alpha = 0.5;
}

void MusicToggle::on_released(rt::World& world) {
    world.sound().play(flow::sounds::button, false, 0);
    // Only the toggle stops the music, so the frame taken at creation stays
    // true and is not asked again.
    if (frame == 0) {
        world.sound().stop(flow::sounds::music);
        frame = 1;
    } else {
        world.sound().play(flow::sounds::music, true, 1);
        frame = 0;
    }
}

void MusicToggle::on_released_anywhere(rt::World&) {
    alpha = 1;
}

void MusicToggle::on_describe(rt::World& world) {
    world.describe(rt::Role::button, std::string(flow::music_label), world.box_of(*this),
                   rt::Availability::live, frame == 0);
}

}  // namespace extras
