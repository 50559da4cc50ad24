#include "level/test_panel.h"

#include "content/level_set.h"
#include "level/depths.h"
#include "runtime/world.h"

namespace level {

void TestPanel::on_create(rt::World& world) {
    depth = depths::controller;
    // Without the level content the panel types an empty text.
    const auto* levels = world.find_data<content::LevelSet>();
    world.game.text = levels ? levels->epilogue() : std::string();
    for (rt::Object* panel : world.objects_of("o_prueba"))
        static_cast<TestPanel*>(panel)->restart(world.game.text);
}

void TestPanel::restart(std::string_view text) {
    words_ = string_to_words(text);
    width_ = 500;
    t_.restart();
}

void TestPanel::on_draw(rt::World& world) {
    world.set_font(rt::Font::a);
    world.set_color(rt::colors::dark_grey);
    world.set_halign(rt::HAlign::center);
    world.set_valign(rt::VAlign::middle);
    t_.step();
    draw_text_typewriter(world, words_, 300, 550, width_, t_.count());
}

void TestPanel::dump_fields(rt::FieldWriter& w) const {
    w.words("words", words_.size());
    w.number("width", width_);
    w.number("t", t_.value());
}

}  // namespace level
