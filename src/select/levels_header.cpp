/*
 * Paints the backdrop, header band, title and page count of the level select screen, and describes
 * the title and page in words. Both paths read level_page from the shared game state each time
 * they run, so the arrows only change that number and need not notify this object.
 */
#include "select/levels_header.h"

#include <string>

#include "flow/game_state.h"
#include "flow/interface_texts.h"
#include "flow/names.h"
#include "flow/spoken_texts.h"
#include "flow/text_styles.h"
#include "runtime/world.h"
#include "select/depths.h"

namespace selection {

void LevelsHeader::on_create(rt::World&) {
    depth = depths::background;
}

void LevelsHeader::on_draw(rt::World& world) {
    world.draw_picture(world.picture(flow::pictures::levels_background), 0, 0, 0);
    world.draw_picture(world.picture(flow::pictures::header), 0, 0, 0);
    world.draw_text(300, 60, flow::levels_heading, flow::centred(flow::fonts::big));
    // Page 3 reads "3/10"; the 10 is the same limit at which NextArrow stops.
    world.draw_text(300, 104, std::to_string(flow::state(world).level_page) + "/10",
                    flow::centred(flow::fonts::question));
}

void LevelsHeader::on_describe(rt::World& world) {
    // The header band; both read before the buttons that stand in it.
    const rt::Box band{0, 0, world.canvas().width, 130};
    world.describe(rt::Role::heading, std::string(flow::levels_heading_label), band,
                   rt::Availability::live, {}, true);
    // Shares the heading's box, so the two descriptions cover one band.
    world.describe(rt::Role::text,
                   flow::level_name(std::to_string(flow::state(world).level_page)) + " " +
                       std::string(flow::of_label) + " 10",
                   band);
}

}  // namespace selection
