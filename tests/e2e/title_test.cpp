/*
 * Runs short scripts against the title screen and checks the trace: a press starts the looping
 * music and leads to the level select screen one frame later, and without one nothing changes.
 */
#include <gtest/gtest.h>

#include "game_run.h"

TEST(Title, TapStartsTheMusicAndOpensTheLevelSelectScreen) {
    GameRun run = run_game("tap 300 500\nframes 20\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.lines.size(), 3u);
    EXPECT_EQ(run.lines[0], "F1 screen title");
    EXPECT_EQ(run.lines[1], "F1 sound sou_music0 loop 1");
    EXPECT_EQ(run.lines[2], "F2 screen r_levels");
    EXPECT_EQ(run.global().at("music"), "1");
}

TEST(Title, HoldingThePressStartsTheMusicOnceAndSwitchesOnce) {
    // The press lasts for 30 more frames, so anything repeated while it is held would raise these
    // counts.
    GameRun run = run_game("down 300 500\nframes 30\nup 300 500\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.count("sound sou_music0"), 1u);
    EXPECT_EQ(run.count("screen r_levels"), 1u);
}

TEST(Title, NothingHappensWithoutAPress) {
    GameRun run = run_game("frames 50\nmove 100 100\nframes 5\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.count(" sound "), 0u);
    EXPECT_EQ(run.count(" screen "), 1u);
    EXPECT_EQ(run.global().at("music"), "0");
    // The title's box covers the whole 600 by 1024 screen.
    EXPECT_EQ(run.object("o_title").at("bbox"), "0,0,600,1024");
}
