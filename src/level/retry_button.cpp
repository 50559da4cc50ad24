#include "level/retry_button.h"

#include "content/interface_texts.h"
#include "runtime/world.h"

namespace level {

RetryButton::RetryButton() : ResultButton(std::string(content::retry_label), rt::Font::q) {}

void RetryButton::act(rt::World& world) {
    if (world.current_screen() == "r_level") world.switch_to("r_level");
}

}  // namespace level
