#include "level/menu_button.h"

#include "content/interface_texts.h"
#include "runtime/world.h"

namespace level {

MenuButton::MenuButton() : ResultButton(std::string(content::menu_label), rt::Font::big) {}

void MenuButton::act(rt::World& world) {
    world.switch_to("r_levels");
}

}  // namespace level
