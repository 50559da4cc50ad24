#include "level/menu_button.h"

#include "runtime/world.h"

namespace level {

MenuButton::MenuButton() : ResultButton("MENÚ", rt::Font::big) {}

void MenuButton::act(rt::World& world) {
    world.switch_to("r_levels");
}

}  // namespace level
