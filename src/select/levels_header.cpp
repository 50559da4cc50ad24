#include "select/levels_header.h"

#include <string>

#include "content/interface_texts.h"
#include "runtime/world.h"
#include "select/depths.h"

namespace selection {

void LevelsHeader::on_create(rt::World&) {
    depth = depths::background;
}

void LevelsHeader::on_draw(rt::World& world) {
    world.draw_picture(world.picture("s_levels_bg"), 0, 0, 0);
    world.draw_picture(world.picture("s_header"), 0, 0, 0);
    world.set_halign(rt::HAlign::center);
    world.set_valign(rt::VAlign::middle);
    world.set_font(rt::Font::big);
    world.set_color(rt::colors::dark_grey);
    world.draw_text(300, 60, content::levels_heading);
    world.set_font(rt::Font::q);
    world.draw_text(300, 104, std::to_string(world.game.level_page) + "/10");
}

}  // namespace selection
