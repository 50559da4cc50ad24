#include "extras/link_button.h"

#include "flow/text_styles.h"
#include "runtime/links.h"
#include "runtime/sound.h"
#include "runtime/world.h"

namespace extras {

void LinkButton::on_pressed(rt::World&) {
    alpha = 0.6;
}

void LinkButton::on_released(rt::World& world) {
    alpha = 1;
    world.sound().play("sou_button", false, 0);
    act(world);
}

void LinkButton::on_released_anywhere(rt::World&) {
    alpha = 1;
}

const std::string* LinkButton::address(const rt::World& world, Link link) {
    const LinkSettings* settings = world.find_data<LinkSettings>();
    return settings ? settings->address(link) : nullptr;
}

void LinkButton::open(rt::World& world, Link link) {
    if (const std::string* url = address(world, link)) world.links().open_url(*url);
}

void LinkButton::draw_caption(rt::World& world, std::string_view caption) const {
    world.draw_text(x, y + 52, caption, flow::centred(flow::fonts::small));
}

}  // namespace extras
