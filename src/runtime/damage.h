#pragma once
// The geometry of redrawing only what changed between two frames: boxes, the
// areas to redraw, and the pieces of a box that nothing opaque drawn later
// hides. Pure arithmetic on canvas units, for any renderer.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "runtime/draw_list.h"
#include "runtime/text_lines.h"

namespace rt {

struct Area {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const Area&) const = default;
};

Area meet(const Area& a, const Area& b);
Area join(const Area& a, const Area& b);
bool overlap(const Area& a, const Area& b);
bool inside(const Area& a, const Area& b);
// Grown to whole units, and one more: at a scale that is no whole number a
// unit's edge pixel is shared with its neighbour.
Area widened(const Area& b);

// Where a picture is drawn before it turns, its layer's units `sx` by `sy`
// canvas units; and all it may touch once turned about its origin.
Area placed(const DrawPicture& d, double sx, double sy);
Area reach(const DrawPicture& d, double sx, double sy);

// How many items two lists share at their beginning and, after that, at their end.
template <class T>
std::pair<size_t, size_t> common_ends(const std::vector<T>& a, const std::vector<T>& b) {
    const size_t n = a.size(), m = b.size();
    size_t head = 0;
    while (head < n && head < m && a[head] == b[head]) ++head;
    size_t tail = 0;
    while (tail < n - head && tail < m - head && a[n - 1 - tail] == b[m - 1 - tail]) ++tail;
    return {head, tail};
}

// The areas to redraw for the boxes of what changed (old places and new):
// widened, kept to `canvas`, and those that meet joined into the box around
// both; past `most` areas, any two are joined.
std::vector<Area> damage(std::vector<Area> changed, const Area& canvas, size_t most = 8);

// The damage between the items drawn last and this frame's (each placed at
// `at.box`): the ones between the two lists' common beginning and end.
template <class Item>
std::vector<Area> damage_between(const std::vector<Item>& was, const std::vector<Item>& now,
                                 const Area& canvas) {
    const auto [head, tail] = common_ends(was, now);
    std::vector<Area> changed;
    for (size_t i = head; i + tail < was.size(); ++i) changed.push_back(was[i].at.box);
    for (size_t i = head; i + tail < now.size(); ++i) changed.push_back(now[i].at.box);
    return damage(std::move(changed), canvas);
}

// Each line of a text with the box it is drawn into, in its layer's units
// `sx` by `sy` canvas units: `line_of(text)` gives a line with its width `w`
// and height `h`, and lines stand `line_height` apart.
template <class LineOf, class Each>
void each_line_box(const DrawText& d, double line_height, double sx, double sy, LineOf line_of,
                   Each each) {
    double count = 0;
    each_text_line(d.text, [&](std::string_view) { ++count; });
    double y = d.y;
    if (d.style.valign == VAlign::middle) y -= line_height * count / 2;
    if (d.style.valign == VAlign::bottom) y -= line_height * count;
    each_text_line(d.text, [&](std::string_view text) {
        const auto& l = line_of(text);
        double left = d.x;
        if (d.style.halign == HAlign::center) left -= l.w / 2.0;
        if (d.style.halign == HAlign::right) left -= l.w;
        each(l, Area{left * sx, y * sy, (left + l.w) * sx, (y + l.h) * sy});
        y += line_height;
    });
}

// How finely a renderer draws on an output of `w` x `h` pixels: text for its
// pixels in tenths, so that a window being resized does not render every
// line anew each frame, and pictures from their 2x files from 1.25 pixels a unit.
struct Resolution {
    double text_scale = 1;
    int density = 1;
    bool operator==(const Resolution&) const = default;
};
inline Resolution resolution_for(double w, double h, const CanvasSize& canvas) {
    const double scale = std::min(w / canvas.width, h / canvas.height);
    return {scale > 1 ? std::round(scale * 10) / 10 : 1.0, scale >= 1.25 ? 2 : 1};
}

// The parts of `box` within `area` that none of `covers` hides. Where units
// do not fall on whole pixels (`exact` false) a cover takes away only the
// pieces wholly inside it, so no edge pixel is left undrawn.
std::vector<Area> visible_pieces(const Area& box, const Area& area, std::span<const Area> covers,
                                 bool exact);

// One item of a frame as the damage sees it: what it may touch, and what it
// hides entirely (empty for most).
struct Placed {
    Area box;
    Area cover;
    bool operator==(const Placed&) const = default;
};

// One step of redrawing areas: within `piece`, the ground or an item.
struct Stroke {
    static constexpr size_t ground = SIZE_MAX;
    size_t item;
    Area piece;
};
// Each area redrawn whole: the ground, then every item that reaches into it,
// each only where no opaque item drawn after it hides it.
std::vector<Stroke> strokes(std::span<const Placed> items, std::span<const Area> areas, bool exact);

// A `w` x `h` source drawn into `to`, cut to what falls on `canvas`: its whole
// source pixels there and one more each side for a filter's reach, and where
// they land. A renderer stretching a picture many times the canvas then
// stretches only what shows.
struct Cut {
    int x = 0, y = 0, w = 0, h = 0;
    Area to;
};
std::optional<Cut> cut_to(const Area& to, int w, int h, const Area& canvas);

}  // namespace rt
