#include "level/menu_button.h"

#include "flow/text_styles.h"
#include "runtime/world.h"

namespace level {

MenuButton::MenuButton() : ResultButton("MENÚ", flow::fonts::big) {}

void MenuButton::act(rt::World& world) {
    world.switch_to("r_levels");
}

}  // namespace level
