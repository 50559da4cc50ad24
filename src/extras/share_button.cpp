#include "extras/share_button.h"

#include "flow/interface_texts.h"
#include "runtime/links.h"
#include "runtime/world.h"

namespace extras {

void ShareButton::on_create(rt::World& world) {
    picture = world.picture("s_share");
    if (world.platform() == rt::PlatformKind::ios) world.remove(*this);
}

void ShareButton::on_draw(rt::World& world) {
    world.draw_self(*this);
    draw_caption(world, flow::share_caption);
}

void ShareButton::act(rt::World& world) {
    const std::string* url = address(world, Link::google_play);
    if (!url) return;
    // The mobile platform layer plugs in behind rt::Links: its share() shows
    // the system share sheet and returns ShareResult::sheet, which needs no
    // notice. Only the desktop puts the address on the clipboard.
    if (world.links().share(*url) == rt::ShareResult::clipboard)
        world.create("o_notice", rt::World::canvas_width / 2, 962);
}

}  // namespace extras
