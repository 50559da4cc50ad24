#include "extras/music_toggle.h"

#include "runtime/sound.h"
#include "runtime/world.h"

namespace extras {

void MusicToggle::on_create(rt::World& world) {
    picture = world.picture("s_music");
    frame = world.sound().is_playing("sou_music0") ? 0 : 1;
}

void MusicToggle::on_pressed(rt::World&) {
    alpha = 0.5;
}

void MusicToggle::on_released(rt::World& world) {
    world.sound().play("sou_button", false, 0);
    // Only the toggle stops the music, so the frame taken at creation stays
    // true and is not asked again.
    if (frame == 0) {
        world.sound().stop("sou_music0");
        frame = 1;
    } else {
        world.sound().play("sou_music0", true, 1);
        frame = 0;
    }
}

void MusicToggle::on_released_anywhere(rt::World&) {
    alpha = 1;
}

}  // namespace extras
