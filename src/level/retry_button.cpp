/*
 * Starts the level screen again so that the same question can be answered once more; on another
 * screen act() does nothing.
 */
#include "level/retry_button.h"

#include "flow/interface_texts.h"
#include "flow/names.h"
#include "flow/spoken_texts.h"
#include "flow/text_styles.h"
#include "runtime/world.h"

namespace level {

RetryButton::RetryButton()
    : ResultButton(std::string(flow::retry_label), flow::retry_spoken, flow::fonts::question) {}

void RetryButton::act(rt::World& world) {
    if (world.current_screen() == flow::screens::level) world.switch_to(flow::screens::level);
}

}  // namespace level
