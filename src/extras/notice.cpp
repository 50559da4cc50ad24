#include "extras/notice.h"

#include "flow/interface_texts.h"
#include "flow/names.h"
#include "flow/text_styles.h"
#include "runtime/world.h"

namespace extras {

void Notice::on_create(rt::World& world) {
    picture = world.picture(flow::pictures::notice);
    // Drawn over the buttons and captions under it.
    depth = -1000;
    // A second share while one shows starts the count again, with one notice.
    for (Notice* other : world.each<Notice>())
        if (other != this) world.remove(*other);
    set_timer(0, lifetime);
}

void Notice::on_timer(rt::World& world, int slot) {
    if (slot == 0) world.remove(*this);
}

void Notice::on_draw(rt::World& world) {
    world.draw_self(*this);
    world.draw_text(x, y, flow::link_copied_notice, flow::centred(flow::fonts::small));
}

void Notice::on_describe(rt::World& world) {
    world.describe(rt::Role::live_text, std::string(flow::link_copied_notice), world.box_of(*this));
}

void Notice::dump_fields(rt::FieldWriter& w) const {
    w.text("text", flow::link_copied_notice);
}

}  // namespace extras
