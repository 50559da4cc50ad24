/*
 * Carries out what object handlers ask of the running game, mostly by recording it for the frame
 * cycle to act on. Creation takes effect at once, while removal, screen switches and quitting only
 * set flags here. Draw and describe calls append to per-frame lists in call order, and each draw
 * command is stamped with the layer current at that moment. Missing pictures, metrics, messages or
 * a game have fallbacks, but the kind registry and the trace are used without a check.
 */
#include "runtime/world.h"

#include <algorithm>
#include <cstdio>

#include "runtime/game.h"
#include "runtime/kind_registry.h"
#include "runtime/messages.h"
#include "runtime/picture.h"
#include "runtime/picture_catalog.h"
#include "runtime/text_metrics.h"

namespace rt {

World::World(Services services) : services_(services) {}
World::~World() = default;

Object& World::create(std::string_view kind, double x, double y) {
    std::unique_ptr<Object> made = services_.kinds->make(kind);
    if (!made) {
        // A kind nobody registered is a fault of the build, not of the
        // player: say so and go on with an inert object.
        say("object kind " + std::string(kind) +
            " is not registered; register it in its folder's kinds file");
        made = std::make_unique<Object>();
    }
    made->kind_ = std::string(kind);
    made->id_ = next_id_++;
    made->x = x;
    made->y = y;
    // The reference is to the heap object, so it outlasts the move below and any growth of
    // objects_.
    Object& object = *made;
    objects_.push_back(std::move(made));
    // Runs after the object is in the list, so its handler can already find it through each() or
    // first(), and anything it creates comes later in creation order.
    object.on_create(*this);
    return object;
}

void World::say(std::string_view message) const {
    if (services_.messages)
        services_.messages->say(message);
    else
        std::fprintf(stderr, "%.*s\n", int(message.size()), message.data());
}

// Only marks the object: it stays in objects_, so references to it still hold for now, while
// each() and first() skip it.
void World::remove(Object& object) {
    object.removed_ = true;
}

// The last call wins, as each one overwrites the pending name; current_screen() is unchanged here.
void World::switch_to(std::string_view screen) {
    pending_screen_ = std::string(screen);
    switch_pending_ = true;
}

void World::quit() {
    // Repeated calls trace one line until Runtime::take_quit_request() clears the flag.
    if (quit_requested_) return;
    quit_requested_ = true;
    services_.trace->line("quit");
}

bool World::bounds(const Object& o, double& x1, double& y1, double& x2, double& y2) const {
    if (!o.picture) return false;
    const Picture& p = *o.picture;
    const double ax = o.x - p.origin_x * o.xscale;
    const double bx = o.x + (p.width - p.origin_x) * o.xscale;
    const double ay = o.y - p.origin_y * o.yscale;
    const double by = o.y + (p.height - p.origin_y) * o.yscale;
    // A negative scale mirrors the picture and swaps the edges. With x 100, width 40, origin_x 10
    // and xscale -1, ax is 110 and bx 70, so the area runs from 70 to 110. The angle plays no
    // part.
    x1 = std::min(ax, bx);
    x2 = std::max(ax, bx);
    y1 = std::min(ay, by);
    y2 = std::max(ay, by);
    return true;
}

bool World::over(const Object& o) const {
    double x1, y1, x2, y2;
    if (!bounds(o, x1, y1, x2, y2)) return false;
    // The right and bottom edges are outside, so two objects that touch never both claim the
    // pointer at their shared edge.
    return pointer_.x >= x1 && pointer_.x < x2 && pointer_.y >= y1 && pointer_.y < y2;
}

const Picture* World::picture(std::string_view name) const {
    return services_.pictures ? services_.pictures->find(name) : nullptr;
}

void World::draw_self(const Object& o) {
    draw_picture(o.picture, o.frame, o.x, o.y, o.xscale, o.yscale, o.angle, colors::white, o.alpha);
}

void World::draw_picture(const Picture* picture, int frame, double x, double y, double xscale,
                         double yscale, double angle, Color tint, double alpha) {
    if (!picture) return;
    DrawPicture d;
    d.picture = picture;
    // Wraps in both directions, since % keeps the sign: of 4 frames, -1 gives 3 and 5 gives 1.
    d.frame =
        picture->frames > 0 ? ((frame % picture->frames) + picture->frames) % picture->frames : 0;
    d.x = x;
    d.y = y;
    d.xscale = xscale;
    d.yscale = yscale;
    d.angle = angle;
    d.tint = tint;
    d.alpha = alpha;
    d.layer = layer_;
    draws_.commands.emplace_back(d);
}

void World::draw_text(double x, double y, std::string_view text, const TextStyle& style) {
    DrawText d;
    d.style = style;
    d.x = x;
    d.y = y;
    d.text = std::string(text);
    d.layer = layer_;
    draws_.commands.emplace_back(std::move(d));
}

double World::text_width(std::string_view text, Font font) {
    return services_.metrics ? services_.metrics->text_width(font, text) : 0;
}

double World::text_height(std::string_view text, Font font) {
    return services_.metrics ? services_.metrics->text_height(font, text) : 0;
}

void World::describe(Role role, std::string label, const Box& box, Availability state,
                     std::optional<bool> pressed, bool takes_focus) {
    Description d;
    d.role = role;
    d.label = std::move(label);
    d.state = state;
    d.pressed = pressed;
    d.box = box;
    d.takes_focus = takes_focus;
    // 0 means no object is being described; it cannot clash with an id, as those start at 100001.
    d.object = describing_ ? describing_->id() : 0;
    descriptions_.items.push_back(std::move(d));
}

Box World::box_of(const Object& object) const {
    Box b;
    if (!bounds(object, b.x1, b.y1, b.x2, b.y2)) b = {object.x, object.y, object.x, object.y};
    return b;
}

const char* role_name(Role role) {
    switch (role) {
        case Role::button:
            return "button";
        case Role::heading:
            return "heading";
        case Role::text:
            return "text";
        case Role::live_text:
            return "live_text";
        case Role::image:
            return "image";
    }
    return "text";
}

const char* availability_name(Availability state) {
    switch (state) {
        case Availability::live:
            return "live";
        case Availability::not_yet:
            return "not_yet";
        case Availability::locked:
            return "locked";
        case Availability::hidden:
            return "hidden";
    }
    return "live";
}

std::string World::font_name(Font font) const {
    if (services_.game) {
        const std::vector<std::string>& names = services_.game->assets().fonts;
        if (font.index >= 0 && size_t(font.index) < names.size()) return names[size_t(font.index)];
    }
    // Without a game, or with an index outside its list, the number stands in: index 7 gives
    // "font7".
    return "font" + std::to_string(font.index);
}

}  // namespace rt
