#include "extras/link_button.h"

#include "flow/canvas.h"
#include "flow/names.h"
#include "flow/text_styles.h"
#include "runtime/links.h"
#include "runtime/sound.h"
#include "runtime/world.h"

namespace extras {

void LinkButton::on_create(rt::World& world) {
    picture = world.picture(config_.picture);
    if (!config_.on_ios && world.platform() == rt::PlatformKind::ios) world.remove(*this);
}

void LinkButton::on_draw(rt::World& world) {
    world.draw_self(*this);
    if (!config_.caption.empty())
        world.draw_text(x, y + 52, config_.caption, flow::centred(flow::fonts::small));
}

void LinkButton::on_pressed(rt::World&) {
    alpha = 0.6;
}

void LinkButton::on_released(rt::World& world) {
    alpha = 1;
    world.sound().play(flow::sounds::button, false, 0);
    act(world);
}

void LinkButton::on_released_anywhere(rt::World&) {
    alpha = 1;
}

void LinkButton::on_describe(rt::World& world) {
    world.describe(rt::Role::button, std::string(config_.label), world.box_of(*this));
}

void LinkButton::act(rt::World& world) {
    const LinkSettings* settings = world.find_data<LinkSettings>();
    const Link link =
        world.platform() == rt::PlatformKind::ios ? config_.ios_target : config_.target;
    // A setting skipped at start leaves the button only clicking.
    const std::string* url = settings ? settings->address(link) : nullptr;
    if (!url) return;
    if (!config_.shares) {
        world.links().open_url(*url);
        return;
    }
    // A phone shows its share sheet (ShareResult::sheet, no notice needed),
    // pointing at this button on a tablet. Only the desktop puts the address
    // on the clipboard.
    rt::CanvasRect from;
    world.bounds(*this, from.x1, from.y1, from.x2, from.y2);
    if (world.links().share(*url, from) == rt::ShareResult::clipboard)
        world.create(flow::kinds::notice, flow::canvas.width / 2, 962);
}

}  // namespace extras
