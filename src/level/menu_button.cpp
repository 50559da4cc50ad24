/*
 * Builds a result button whose release leaves for the level select screen, with no check of the
 * current screen.
 */
#include "level/menu_button.h"

#include "flow/interface_texts.h"
#include "flow/names.h"
#include "flow/spoken_texts.h"
#include "flow/text_styles.h"
#include "runtime/world.h"

namespace level {

MenuButton::MenuButton()
    : ResultButton(std::string(flow::menu_label), flow::menu_spoken, flow::fonts::big) {}

void MenuButton::act(rt::World& world) {
    world.switch_to(flow::screens::level_select);
}

}  // namespace level
