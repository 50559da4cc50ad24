#include "level/repeat_button.h"

#include "flow/interface_texts.h"
#include "flow/names.h"
#include "flow/spoken_texts.h"
#include "flow/text_styles.h"
#include "runtime/world.h"

namespace level {

// The label stands one unit right of the button.
RepeatButton::RepeatButton()
    : ResultButton(std::string(flow::repeat_label), flow::repeat_spoken, flow::fonts::question, 1) {
}

void RepeatButton::act(rt::World& world) {
    if (world.current_screen() == flow::screens::level) world.switch_to(flow::screens::level);
}

}  // namespace level
