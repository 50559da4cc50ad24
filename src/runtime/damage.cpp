/*
 * Narrows a redraw down to boxes: damage turns changed boxes into a few areas, and strokes goes
 * through those areas in drawing order, cutting the ground and each item down with visible_pieces
 * and subtract. placed and reach supply the boxes of pictures, and cut_to trims a stretched
 * source. No state is kept between calls, so the order of the items passed in is what decides
 * which covers hide what.
 */
#include "runtime/damage.h"

#include <algorithm>
#include <cmath>

#include "runtime/picture.h"

namespace rt {

Area meet(const Area& a, const Area& b) {
    // Boxes that lie apart, or only share an edge, give a result that empty() reports, which is
    // what overlap relies on.
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Area join(const Area& a, const Area& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool overlap(const Area& a, const Area& b) {
    return !meet(a, b).empty();
}

bool inside(const Area& a, const Area& b) {
    return a.x0 >= b.x0 && a.y0 >= b.y0 && a.x1 <= b.x1 && a.y1 <= b.y1;
}

Area widened(const Area& b) {
    return {std::floor(b.x0) - 1, std::floor(b.y0) - 1, std::ceil(b.x1) + 1, std::ceil(b.y1) + 1};
}

Area placed(const DrawPicture& d, double sx, double sy) {
    const Picture& p = *d.picture;
    // A negative scale swaps the two ends, hence the min and max below: x 100, origin 10, width 40
    // and scale -1 give x0 = 110 and x1 = 70.
    const double x0 = d.x - p.origin_x * d.xscale, x1 = d.x + (p.width - p.origin_x) * d.xscale;
    const double y0 = d.y - p.origin_y * d.yscale, y1 = d.y + (p.height - p.origin_y) * d.yscale;
    return {std::min(x0, x1) * sx, std::min(y0, y1) * sy, std::max(x0, x1) * sx,
            std::max(y0, y1) * sy};
}

Area reach(const DrawPicture& d, double sx, double sy) {
    const Area b = placed(d, sx, sy);
    if (d.angle == 0) return b;
    const double cx = d.x * sx, cy = d.y * sy;
    // The distance from the origin to the farthest corner, so the box holds the picture at every
    // angle: reaches of 30 and 40 give 50.
    const double r = std::hypot(std::max(cx - b.x0, b.x1 - cx), std::max(cy - b.y0, b.y1 - cy));
    return {cx - r, cy - r, cx + r, cy + r};
}

std::vector<Area> damage(std::vector<Area> boxes, const Area& canvas, size_t most) {
    for (Area& b : boxes) b = meet(widened(b), canvas);
    std::erase_if(boxes, [](const Area& b) { return b.empty(); });
    // Each join starts the scan again, as the grown box may now meet one already passed. Every
    // round removes a box, so the loop ends, and the areas left do not overlap.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < boxes.size() && !merged; ++i)
            for (size_t j = i + 1; j < boxes.size() && !merged; ++j)
                if (overlap(boxes[i], boxes[j]) || boxes.size() > most) {
                    boxes[i] = join(boxes[i], boxes[j]);
                    boxes.erase(boxes.begin() + long(j));
                    merged = true;
                }
    }
    return boxes;
}

namespace {

// `from` less `hole`: up to four boxes around it.
void subtract(const Area& from, const Area& hole, std::vector<Area>& out) {
    const Area h = meet(from, hole);
    if (h.empty()) {
        out.push_back(from);
        return;
    }
    // The strips above and below take the full width, the side ones only the hole's height, so no
    // two pieces overlap and a translucent item is not blended twice.
    if (h.y0 > from.y0) out.push_back({from.x0, from.y0, from.x1, h.y0});
    if (h.y1 < from.y1) out.push_back({from.x0, h.y1, from.x1, from.y1});
    if (h.x0 > from.x0) out.push_back({from.x0, h.y0, h.x0, h.y1});
    if (h.x1 < from.x1) out.push_back({h.x1, h.y0, from.x1, h.y1});
}

}  // namespace

std::vector<Area> visible_pieces(const Area& box, const Area& area, std::span<const Area> covers,
                                 bool exact) {
    std::vector<Area> pieces{meet(widened(box), area)};
    for (const Area& cover : covers) {
        if (pieces.empty()) break;
        if (cover.empty() || !overlap(cover, area)) continue;
        std::vector<Area> rest;
        for (const Area& p : pieces)
            if (exact || inside(p, cover))
                subtract(p, cover, rest);
            else
                rest.push_back(p);
        pieces = std::move(rest);
    }
    std::erase_if(pieces, [](const Area& b) { return b.empty(); });
    return pieces;
}

std::vector<Stroke> strokes(std::span<const Placed> items, std::span<const Area> areas,
                            bool exact) {
    std::vector<Area> covers;
    covers.reserve(items.size());
    for (const Placed& i : items) covers.push_back(i.cover);
    const std::span<const Area> all(covers);
    std::vector<Stroke> out;
    for (const Area& area : areas) {
        for (const Area& p : visible_pieces(area, area, all, exact))
            out.push_back({Stroke::ground, p});
        // An item is cut only by covers after its own; counting its own would make an opaque item
        // hide itself.
        for (size_t i = 0; i < items.size(); ++i)
            if (overlap(widened(items[i].box), area))
                for (const Area& p : visible_pieces(items[i].box, area, all.subspan(i + 1), exact))
                    out.push_back({i, p});
    }
    return out;
}

std::optional<Cut> cut_to(const Area& to, int w, int h, const Area& canvas) {
    const Area on = meet(to, canvas);
    if (w <= 0 || h <= 0 || to.empty() || on.empty()) return std::nullopt;
    const double fx = (to.x1 - to.x0) / w, fy = (to.y1 - to.y0) / h;
    // With 100 source pixels drawn from -300 to 700 and a canvas from 0 to 200, fx is 10, c0 is 29
    // and c1 is 51: 22 columns, landing from -10 to 210.
    const int c0 = std::max(0, int(std::floor((on.x0 - to.x0) / fx)) - 1);
    const int c1 = std::min(w, int(std::ceil((on.x1 - to.x0) / fx)) + 1);
    const int r0 = std::max(0, int(std::floor((on.y0 - to.y0) / fy)) - 1);
    const int r1 = std::min(h, int(std::ceil((on.y1 - to.y0) / fy)) + 1);
    return Cut{c0,
               r0,
               c1 - c0,
               r1 - r0,
               {to.x0 + c0 * fx, to.y0 + r0 * fy, to.x0 + c1 * fx, to.y0 + r1 * fy}};
}

}  // namespace rt
