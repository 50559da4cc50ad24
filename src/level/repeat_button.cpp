#include "level/repeat_button.h"

#include "content/interface_texts.h"
#include "runtime/world.h"

namespace level {

// The label stands one unit right of the button.
RepeatButton::RepeatButton() : ResultButton(std::string(content::repeat_label), rt::Font::q, 1) {}

void RepeatButton::act(rt::World& world) {
    if (world.current_screen() == "r_level") world.switch_to("r_level");
}

}  // namespace level
