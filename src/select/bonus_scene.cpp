/*
 * Shows a still picture with a heading, both at the background depth, and describes the same two
 * items in words. The back key leads to level select.
 */
#include "select/bonus_scene.h"

#include "flow/interface_texts.h"
#include "flow/names.h"
#include "flow/spoken_texts.h"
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

void BonusScene::on_describe(rt::World& world) {
    // The box runs from 480 to 530, evenly about the 505 where on_draw centres the heading, and
    // the picture's 6 is its y there: move them together.
    world.describe(rt::Role::heading, std::string(flow::bonus_heading_label), {0, 480, 600, 530},
                   rt::Availability::live, {}, true);
    world.describe(rt::Role::image, std::string(flow::bonus_picture_label), {0, 6, 600, 466});
}

}  // namespace selection
