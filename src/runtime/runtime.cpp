/*
 * Runs the game one frame at a time over the objects of the current screen. start() opens the
 * first screen; frame() then takes the pointer and key through timers, pointer events, the key,
 * updates, movement and drawing, in that order. An object flagged as removed is skipped by the
 * passes until purge() frees it between them. A pending screen change is applied at the very end
 * of a frame. The dump functions print objects, draws and descriptions as lines that begin with
 * the frame number.
 */
#include "runtime/runtime.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "runtime/game.h"
#include "runtime/picture.h"
#include "runtime/screen_table.h"
#include "runtime/trace.h"

namespace rt {

// Visits every live object, including those created while visiting.
template <class F>
void Runtime::each(F&& f) {
    // Goes by index and reads the size again each turn, because a handler may append to objects_
    // and move its storage; the Object itself stays where it is on the heap.
    for (size_t i = 0; i < objects_.size(); ++i) {
        Object& o = *objects_[i];
        if (!o.removed_) f(o);
    }
}

void Runtime::start(std::string_view screen) {
    services_.trace->set_frame(1);
    if (services_.reduced_motion) services_.trace->line("motion reduced");
    start_screen(std::string(screen));
}

void Runtime::start_screen(const std::string& name) {
    for (auto& o : objects_) o->removed_ = true;
    objects_.clear();
    screen_ = name;
    switch_pending_ = false;
    // A press still held from the old screen must not act on the new one: until the pointer comes
    // up, frame() counts it as neither down nor released.
    stale_press_ = was_down_;
    services_.trace->line("screen " + name);
    const ScreenLayout* layout = services_.screens ? services_.screens->find(name) : nullptr;
    // Without a layout the screen is still entered, but nothing is placed on it.
    if (!layout) return;
    for (const Placement& p : layout->placements) {
        Object& o = create(p.kind, p.x, p.y);
        // The result is ignored, so a key the kind does not know is passed over silently.
        for (const auto& [key, value] : p.settings) o.apply_setting(key, value);
    }
    purge();
}

void Runtime::purge() {
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->removed_; });
}

void Runtime::frame(const Pointer& input, Key key) {
    ++frame_;
    services_.trace->set_frame(frame_);
    // Read before the next line clears the flag: in the frame where a stale press ends, released
    // must still come out false.
    const bool stale = stale_press_;
    if (!input.down) stale_press_ = false;
    const bool down = input.down && !stale;
    const bool pressed = down && !was_down_;
    const bool released = !input.down && was_down_ && !stale;
    was_down_ = input.down;
    pointer_ = input;

    // 1. Timers: all count down first, then the due ones fire per object in
    // slot order, so a timer set by a handler now waits its full count.
    each([](Object& o) {
        for (int s = 0; s < Object::timer_slots; ++s) {
            // A slot at 2 drops to 1 in this frame and is due in the next. It goes idle before its
            // handler runs, so the handler can set it again.
            if (o.timers_[s] > 0 && --o.timers_[s] == 0) {
                o.timers_[s] = -1;
                o.due_[s] = true;
            }
        }
    });
    each([this](Object& o) {
        // removed_ is tested for each slot, so a handler that removes its object also silences the
        // object's later timers.
        for (int s = 0; s < Object::timer_slots && !o.removed_; ++s) {
            if (o.due_[s]) {
                o.due_[s] = false;
                o.on_timer(*this, s);
            }
        }
    });

    // 2. Pointer events; every released-on-it runs before any released-anywhere.
    if (pressed)
        each([&](Object& o) {
            if (over(o)) o.on_pressed(*this);
        });
    // Runs in the frame of the press too, after the on_pressed pass.
    each([&](Object& o) {
        if (down && over(o)) o.on_held(*this);
    });
    // Runs with the button up or down, and before the release events, so an object the pointer
    // slid off hears on_leave before on_released_anywhere.
    each([&](Object& o) {
        const bool now = over(o);
        if (o.pointer_over_ && !now) {
            o.pointer_over_ = false;
            o.on_leave(*this);
        }
        o.pointer_over_ = now;
    });
    if (down) each([&](Object& o) { o.on_down_anywhere(*this); });
    if (released) {
        each([&](Object& o) {
            if (over(o)) o.on_released(*this);
        });
        each([&](Object& o) { o.on_released_anywhere(*this); });
    }
    purge();
    if (key != Key::none) {
        each([&](Object& o) { o.on_key(*this, key); });
        purge();
    }

    // 3. Updates, 4. movement.
    each([this](Object& o) { o.on_update(*this); });
    // A pass of its own, so that no on_update sees some objects already moved by vspeed and others
    // not.
    each([](Object& o) { o.y += o.vspeed; });
    purge();

    // 5. Draw pass, deepest first, creation order among equals; 6. overlay pass.
    draws_.clear();
    std::vector<size_t>& order = draw_order_;
    order.resize(objects_.size());
    // Starts as creation order, which both sorts keep among equals: depths 0, 5, 0 give the order
    // 1, 0, 2. Sorting indices leaves objects_ itself in creation order.
    std::iota(order.begin(), order.end(), 0);
    const auto deeper = [this](size_t l, size_t r) {
        return objects_[l]->depth > objects_[r]->depth;
    };
    // A screen has a few dozen objects, in nearly the same order each frame:
    // sorting by insertion is stable and needs no buffer a frame.
    if (order.size() > 64)
        std::stable_sort(order.begin(), order.end(), deeper);
    else
        for (size_t i = 1; i < order.size(); ++i)
            for (size_t j = i; j > 0 && deeper(order[j], order[j - 1]); --j)
                std::swap(order[j], order[j - 1]);
    layer_ = Layer::canvas;
    // An object created while drawing is not in order and waits for the next frame. The indices
    // stay valid through both passes because purge() comes after them.
    for (size_t i : order) {
        Object& o = *objects_[i];
        if (!o.removed_) o.on_draw(*this);
    }
    layer_ = Layer::overlay;
    for (size_t i : order) {
        Object& o = *objects_[i];
        if (!o.removed_ && o.draws_overlay()) o.on_overlay(*this);
    }
    layer_ = Layer::canvas;
    purge();
    // Done before any switch, so the descriptions match the screen just drawn.
    if (gathering_) gather();

    if (switch_pending_) {
        // The new screen's trace lines belong to the frame it first runs in: a switch at the end
        // of frame 9 is traced under 10.
        services_.trace->set_frame(frame_ + 1);
        start_screen(pending_screen_);
    }
}

void Runtime::gather() {
    descriptions_.clear();
    for (const auto& holder : objects_) {
        if (holder->removed_) continue;
        describing_ = holder.get();
        holder->on_describe(*this);
    }
    describing_ = nullptr;
    // Sorts by top edge, then left edge: corners (50,10), (10,20), (5,10) become (5,10), (50,10),
    // (10,20). Equal corners stay in the order they were described.
    std::stable_sort(descriptions_.items.begin(), descriptions_.items.end(),
                     [](const Description& l, const Description& r) {
                         return l.box.y1 != r.box.y1 ? l.box.y1 < r.box.y1 : l.box.x1 < r.box.x1;
                     });
}

namespace {

// Appended, not "F" + std::string: GCC 12 warns on that at -O3 (GCC bug 105329).
std::string line_prefix(long frame, std::string_view tail) {
    // Frame 12 with the tail "draw " gives "F12 draw "; an empty tail gives "F12 ".
    std::string prefix = "F";
    prefix += std::to_string(frame);
    prefix += ' ';
    prefix += tail;
    return prefix;
}

const char* halign_name(HAlign h) {
    return h == HAlign::left ? "left" : h == HAlign::center ? "center" : "right";
}
const char* valign_name(VAlign v) {
    return v == VAlign::top ? "top" : v == VAlign::middle ? "middle" : "bottom";
}

std::string hex(Color c) {
    char buf[8];
    // Each channel is padded to two digits: 255, 8, 0 gives ff0800.
    std::snprintf(buf, sizeof buf, "%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

}  // namespace

void Runtime::dump(std::ostream& out) const {
    const std::string f = line_prefix(frame_, "");
    if (services_.game) services_.game->dump(*this, out, f);
    for (const auto& holder : objects_) {
        const Object& o = *holder;
        if (o.removed_) continue;
        out << f << "obj " << o.kind_ << " id=" << o.id_ << " x=" << Trace::number(o.x)
            << " y=" << Trace::number(o.y) << " frame=" << o.frame
            << " alpha=" << Trace::number(o.alpha) << " xscale=" << Trace::number(o.xscale)
            << " yscale=" << Trace::number(o.yscale) << " vspeed=" << Trace::number(o.vspeed)
            << " bbox=";
        double x1, y1, x2, y2;
        // The four corners start unset and are read only when bounds() returns true.
        if (bounds(o, x1, y1, x2, y2))
            out << Trace::number(x1) << ',' << Trace::number(y1) << ',' << Trace::number(x2) << ','
                << Trace::number(y2);
        else
            out << "none";
        FieldWriter w;
        o.dump_fields(w);
        out << w.str();
        // Idle slots are left out; slot 1 with 2 frames left prints " timer1=2".
        for (int s = 0; s < Object::timer_slots; ++s)
            if (o.timers_[s] > 0) out << " timer" << s << '=' << o.timers_[s];
        out << '\n';
    }
    out.flush();
}

void Runtime::dump_draws(std::ostream& out) const {
    const std::string f = line_prefix(frame_, "draw ");
    for (const DrawCommand& cmd : draws_.commands) {
        if (const auto* p = std::get_if<DrawPicture>(&cmd)) {
            out << f << "picture " << p->picture->name << " frame=" << p->frame
                << " x=" << Trace::number(p->x) << " y=" << Trace::number(p->y)
                << " xscale=" << Trace::number(p->xscale) << " yscale=" << Trace::number(p->yscale)
                << " alpha=" << Trace::number(p->alpha)
                << " layer=" << (p->layer == Layer::canvas ? "canvas" : "overlay") << '\n';
        } else if (const auto* t = std::get_if<DrawText>(&cmd)) {
            out << f << "text " << font_name(t->style.font) << " color=" << hex(t->style.color)
                << " halign=" << halign_name(t->style.halign)
                << " valign=" << valign_name(t->style.valign) << " x=" << Trace::number(t->x)
                << " y=" << Trace::number(t->y) << ' ' << Trace::quote(t->text) << '\n';
        }
    }
    out.flush();
}

void Runtime::dump_descriptions(std::ostream& out) const {
    const std::string f = line_prefix(frame_, "describe ");
    for (const Description& d : descriptions_.items) {
        out << f << role_name(d.role) << " id=" << d.object
            << " state=" << availability_name(d.state);
        // Left out when unset, so pressed=0 means a known state that is not pressed.
        if (d.pressed) out << " pressed=" << (*d.pressed ? 1 : 0);
        if (d.takes_focus) out << " focus=1";
        out << " box=" << Trace::number(d.box.x1) << ',' << Trace::number(d.box.y1) << ','
            << Trace::number(d.box.x2) << ',' << Trace::number(d.box.y2) << ' '
            << Trace::quote(d.label) << '\n';
    }
    out.flush();
}

}  // namespace rt
