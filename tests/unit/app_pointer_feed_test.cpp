// The window's pointer reaches the frame cycle one press or release a frame.
#include "app/pointer_feed.h"

#include <gtest/gtest.h>

namespace {

// Five events make three frames, as each frame ends with a change of the button. The move to (10,
// 20) is overtaken by the press at (100, 200), and the move to (110, 210) by the release.
TEST(PointerFeed, AClickShorterThanAFrameIsAPressThenARelease) {
    app::PointerFeed feed;
    feed.move(10, 20);
    feed.down(100, 200);
    feed.move(110, 210);
    feed.up(120, 220);
    feed.down(300, 400);

    // Braced initialisers run left to right, so the array holds the frames in order. The fourth
    // call finds nothing waiting and repeats the third.
    const rt::Pointer frames[] = {feed.next(), feed.next(), feed.next(), feed.next()};
    const rt::Pointer expected[] = {
        {true, 100, 200}, {false, 120, 220}, {true, 300, 400}, {true, 300, 400}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(frames[i].down, expected[i].down) << "frame " << i;
        EXPECT_EQ(frames[i].x, expected[i].x) << "frame " << i;
        EXPECT_EQ(frames[i].y, expected[i].y) << "frame " << i;
    }
}

TEST(PointerFeed, MovesAloneTakeOneFrameAndKeepTheButtonAsItIs) {
    app::PointerFeed feed;
    feed.move(1, 2);
    feed.move(3, 4);
    rt::Pointer p = feed.next();
    EXPECT_FALSE(p.down);
    EXPECT_EQ(p.x, 3);
    feed.down(5, 6);
    // Takes the press out of the feed, so the move and release that follow fit in one frame.
    feed.next();
    feed.move(7, 8);
    feed.up(9, 10);
    p = feed.next();
    EXPECT_FALSE(p.down);
    EXPECT_EQ(p.x, 9);
    feed.up(11, 12);  // a release with the button already up only moves
    p = feed.next();
    EXPECT_FALSE(p.down);
    EXPECT_EQ(p.y, 12);
}

}  // namespace
