#pragma once
// The geometry of redrawing only what changed between two frames: boxes, the
// areas to redraw, and the pieces of a box that nothing opaque drawn later
// hides. Pure arithmetic on canvas units, for any renderer.
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "runtime/draw_list.h"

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
