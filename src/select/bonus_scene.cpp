/*
 * Draws the bonus screen at the background depth: the picture first, then the heading centred at
 * 300, 505, so that the text lands on top. The back key leads to level select; other keys do
 * nothing.
 */
#include "select/bonus_scene.h"

#include "flow/interface_texts.h"
#include "flow/names.h"
#include "flow/text_styles.h"
#include "runtime/world.h"
#include "select/depths.h"

namespace selection {

void BonusScene::on_create(rt::World&) {
    depth = depths::background;
}

void BonusScene::on_draw(rt::World& world) {
    world.draw_picture(world.picture(flow::pictures::bonus_scene), 0, 0, 6);
    world.draw_text(300, 505, flow::bonus_heading,
                    flow::centred(flow::fonts::question, rt::colors::black));
}

void BonusScene::on_key(rt::World& world, rt::Key key) {
    if (key == rt::Key::back) world.switch_to(flow::screens::level_select);
}

}  // namespace selection
