/*
 * Draws a numbered button and, on release, stores its number as the special level and switches to
 * r_esp_level. The number from the layout waits in number_esp until timer 0 copies it to
 * draw_number, which is 0 before that.
 */
#include "select/special_level_button.h"

#include "flow/progress_store.h"
#include "runtime/trace.h"
#include "runtime/world.h"
#include "select/depths.h"

namespace selection {

void SpecialLevelButton::on_create(rt::World& world) {
    picture = world.picture("s_level_special");
    depth = depths::button;
    frame = 0;
    set_timer(0, 2);
    draw_number = 0;
}

bool SpecialLevelButton::apply_setting(std::string_view key, double value) {
    if (key != "number_esp") return false;
    number_esp = value;
    return true;
}

void SpecialLevelButton::on_timer(rt::World&, int slot) {
    if (slot == 0) draw_number = number_esp;
}

void SpecialLevelButton::on_pressed(rt::World&) {
    frame = 1;
}

void SpecialLevelButton::on_released(rt::World& world) {
    frame = 0;
    flow::store_special_level(world, draw_number);
    world.switch_to("r_esp_level");
}

void SpecialLevelButton::on_released_anywhere(rt::World&) {
    frame = 0;
}

void SpecialLevelButton::on_draw(rt::World& world) {
    world.draw_self(*this);
    // This draw_text call is given no style, so font, colour and alignment are set first; centre
    // and middle put the middle of the number at x, y.
    world.set_font(rt::Font::big);
    world.set_color(rt::colors::white);
    world.set_halign(rt::HAlign::center);
    world.set_valign(rt::VAlign::middle);
    world.draw_text(x, y, rt::Trace::number(draw_number));
}

void SpecialLevelButton::dump_fields(rt::FieldWriter& w) const {
    w.number("number_esp", number_esp);
    w.number("draw_number", draw_number);
}

}  // namespace selection
