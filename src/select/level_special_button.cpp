/*
 * Draws a numbered button and, when it is released, stores its number as the special level and
 * then switches to the bonus screen. The number comes in through apply_setting and waits in
 * number_esp_ until timer slot 0 copies it to draw_number_, the value that both drawing and
 * release use.
 */
#include "select/level_special_button.h"

#include "flow/names.h"
#include "flow/progress_store.h"
#include "flow/spoken_texts.h"
#include "flow/text_styles.h"
#include "runtime/trace.h"
#include "runtime/world.h"
#include "select/depths.h"

namespace selection {

void LevelSpecialButton::on_create(rt::World& world) {
    picture = world.picture(flow::pictures::special_button);
    depth = depths::button;
    frame = 0;
    set_timer(0, 2);
    // Stands until timer slot 0 fires, so the setting does not show on the first draw.
    draw_number_ = 0;
}

bool LevelSpecialButton::apply_setting(std::string_view key, double value) {
    // Returning false leaves the number as it was and tells the caller that the key is not one of
    // this button's.
    if (key != "number_esp") return false;
    number_esp_ = value;
    return true;
}

void LevelSpecialButton::on_timer(rt::World&, int slot) {
    if (slot == 0) draw_number_ = number_esp_;
}

void LevelSpecialButton::on_pressed(rt::World&) {
    frame = 1;
}

void LevelSpecialButton::on_released(rt::World& world) {
    frame = 0;
    flow::store_special_level(world, draw_number_);
    world.switch_to(flow::screens::bonus);
}

void LevelSpecialButton::on_released_anywhere(rt::World&) {
    frame = 0;
}

void LevelSpecialButton::on_draw(rt::World& world) {
    world.draw_self(*this);
    world.draw_text(x, y, rt::Trace::number(draw_number_),
                    flow::centred(flow::fonts::big, rt::colors::white));
}

void LevelSpecialButton::on_describe(rt::World& world) {
    world.describe(rt::Role::button, std::string(flow::special_level_label), world.box_of(*this));
}

void LevelSpecialButton::dump_fields(rt::FieldWriter& w) const {
    w.number("number_esp", number_esp_);
    w.number("draw_number", draw_number_);
}

}  // namespace selection
