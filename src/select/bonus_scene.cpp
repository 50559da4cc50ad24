#include "select/bonus_scene.h"

#include "content/interface_texts.h"
#include "runtime/world.h"
#include "select/depths.h"

namespace selection {

void BonusScene::on_create(rt::World&) {
    depth = depths::background;
}

void BonusScene::on_draw(rt::World& world) {
    world.draw_picture(world.picture("s_esp"), 0, 0, 6);
    world.set_font(rt::Font::q);
    world.set_color(rt::colors::black);
    world.set_halign(rt::HAlign::center);
    world.set_valign(rt::VAlign::middle);
    world.draw_text(300, 505, content::bonus_heading);
}

}  // namespace selection
