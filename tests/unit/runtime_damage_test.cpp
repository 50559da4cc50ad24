// What a retained canvas redraws: the areas between two frames' common
// beginning and end, and the parts of an item that nothing opaque drawn
// after it hides.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/damage.h"

namespace {

using rt::Area;

double area_of(const std::vector<Area>& boxes) {
    double a = 0;
    for (const Area& b : boxes) a += (b.x1 - b.x0) * (b.y1 - b.y0);
    return a;
}

bool none_overlap(const std::vector<Area>& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (rt::overlap(boxes[i], boxes[j])) return false;
    return true;
}

TEST(Damage, TheCommonEndsOfTwoListsLeaveOnlyWhatChanged) {
    struct Case {
        std::vector<int> before, now;
        size_t head, tail;
    };
    for (const Case& c : std::vector<Case>{
             {{1, 2, 3}, {1, 2, 3}, 3, 0},
             {{1, 2, 3}, {1, 9, 3}, 1, 1},
             {{1, 2, 3}, {1, 3}, 1, 1},
             {{1, 3}, {1, 2, 3}, 1, 1},
             {{}, {1}, 0, 0},
             {{1, 1}, {1}, 1, 0},  // a shorter list: the head never overlaps the tail
             {{5, 1, 2}, {1, 2}, 0, 2},
         }) {
        const auto [head, tail] = rt::common_ends(c.before, c.now);
        EXPECT_EQ(head, c.head);
        EXPECT_EQ(tail, c.tail);
        EXPECT_LE(head + tail, std::min(c.before.size(), c.now.size()));
    }
}

TEST(Damage, AreasAreWidenedKeptOnTheCanvasAndJoinedWhereTheyMeet) {
    const Area canvas{0, 0, 600, 1024};
    // A line of typed text, a little wider: widened to whole units and one more.
    EXPECT_EQ(rt::damage({{10.5, 20.2, 110.5, 50}}, canvas), (std::vector<Area>{{9, 19, 112, 51}}));
    // Off the canvas: no area.
    EXPECT_TRUE(rt::damage({{700, 0, 800, 10}, {-50, 1100, 10, 1200}}, canvas).empty());
    // A stamp reaching far past the canvas is kept to it.
    EXPECT_EQ(rt::damage({{-2000, -1500, 2600, 2500}}, canvas), (std::vector<Area>{canvas}));
    // Its old place and its new one meet: one box around both.
    EXPECT_EQ(rt::damage({{100, 100, 200, 200}, {150, 150, 260, 230}}, canvas),
              (std::vector<Area>{{99, 99, 261, 231}}));
    // Far apart, they stay two.
    EXPECT_EQ(rt::damage({{0, 0, 10, 10}, {300, 300, 310, 310}}, canvas).size(), 2u);
}

TEST(Damage, ManyAreasBecomeFewThatStillCoverThemAll) {
    std::vector<Area> changed;
    for (int i = 0; i < 20; ++i)
        changed.push_back({i * 30.0, i * 50.0, i * 30.0 + 10, i * 50.0 + 10});
    const std::vector<Area> areas = rt::damage(changed, {0, 0, 600, 1024}, 8);
    EXPECT_LE(areas.size(), 8u);
    EXPECT_TRUE(none_overlap(areas));
    for (const Area& b : changed) {
        const bool covered = std::any_of(areas.begin(), areas.end(),
                                         [&](const Area& a) { return rt::inside(b, a); });
        EXPECT_TRUE(covered) << b.x0 << "," << b.y0;
    }
}

TEST(Damage, AnOpaqueItemDrawnLaterHidesWhatIsUnderIt) {
    const Area area{0, 0, 600, 1024};
    const Area item{99, 99, 301, 301};  // widened, as the item's own box is
    const Area hole{150, 150, 250, 250};
    const std::vector<Area> pieces =
        rt::visible_pieces({100, 100, 300, 300}, area, {&hole, 1}, true);
    EXPECT_TRUE(none_overlap(pieces));
    EXPECT_DOUBLE_EQ(area_of(pieces), 202.0 * 202.0 - 100.0 * 100.0);
    for (const Area& p : pieces) {
        EXPECT_TRUE(rt::inside(p, item));
        EXPECT_FALSE(rt::overlap(p, hole));
    }
    // Hidden whole: nothing to draw; a cover outside the area changes nothing.
    const Area all{0, 0, 600, 1024};
    EXPECT_TRUE(rt::visible_pieces({100, 100, 300, 300}, area, {&all, 1}, true).empty());
    const Area small{0, 0, 50, 50}, away{400, 400, 500, 500};
    EXPECT_EQ(rt::visible_pieces({400, 400, 420, 420}, small, {&away, 1}, true),
              (std::vector<Area>{}));
    EXPECT_EQ(rt::visible_pieces({10, 10, 20, 20}, small, {&away, 1}, true),
              (std::vector<Area>{{9, 9, 21, 21}}));
}

TEST(Damage, WhereUnitsFallBetweenPixelsACoverTakesOnlyWhatIsWhollyInsideIt) {
    const Area area{0, 0, 600, 1024};
    const Area hole{150, 150, 250, 250};
    // Partly covered: drawn whole, so the pixels the cover's edge shares are drawn.
    EXPECT_EQ(rt::visible_pieces({100, 100, 300, 300}, area, {&hole, 1}, false),
              (std::vector<Area>{{99, 99, 301, 301}}));
    const Area big{0, 0, 400, 400};
    EXPECT_TRUE(rt::visible_pieces({100, 100, 300, 300}, area, {&big, 1}, false).empty());
}

}  // namespace
