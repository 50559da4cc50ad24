/*
 * Plays the game through scripted taps on the music toggle and checks that three views agree: the
 * toggle's own frame, the music value of the global line and the sound lines of the trace. Frame 0
 * goes with music 1, frame 1 with music 0. The scripts first leave the title, because the toggle
 * is on r_levels.
 */
#include <gtest/gtest.h>

#include "extras_layout.h"
#include "game_run.h"

TEST(ExtrasMusic, TwoReleasesStopTheMusicAndStartItAgainWithFrames010) {
    // r_levels starts in frame 2; the toggle is pressed in 6, released in 7,
    // tapped again in 8 and 9.
    GameRun run = run_game(leave_title(3) + "dump\ndown " + music.at() + "\ndump\nup " +
                           music.at() + "\ndump\ntap " + music.at() + "\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The four dumps: before the press, while held, after the first release and after the second
    // tap. Holding only halves alpha; frame and music change at the release.
    const long frames[] = {5, 6, 7, 9};
    const struct {
        const char* frame;
        const char* alpha;
        const char* music;
    } expected[] = {{"0", "1", "1"}, {"0", "0.5", "1"}, {"1", "1", "0"}, {"0", "1", "1"}};
    for (int i = 0; i < 4; ++i) {
        const Fields toggle = run.object("o_music", frames[i]);
        EXPECT_EQ(toggle.at("frame"), expected[i].frame) << "frame " << frames[i];
        EXPECT_EQ(toggle.at("alpha"), expected[i].alpha) << "frame " << frames[i];
        EXPECT_EQ(run.global(frames[i]).at("music"), expected[i].music) << "frame " << frames[i];
    }
    // " sou" also matches the stop line, which lacks the word "sound", so starts and stops are
    // compared in one order.
    const std::vector<std::string> sounds = run.with(" sou");
    const std::vector<std::string> want = {
        "F1 sound sou_music0 loop 1", "F7 sound sou_button once 0", "F7 stop sou_music0",
        "F9 sound sou_button once 0", "F9 sound sou_music0 loop 1"};
    EXPECT_EQ(sounds, want);
}

TEST(ExtrasMusic, AToggleMadeAfterTheMusicStoppedShowsItOff) {
    // Out to the bonus screen through the special-level button and back with
    // its menu button: r_levels is made again, and so is the toggle.
    const std::string special = "60 60", menu = "300 900";
    GameRun run = run_game(leave_title(1) + "tap " + music.at() + "\ntap " + special +
                           "\nframes 10\ntap " + menu + "\nframes 2\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.count(" screen r_esp_level"), 1u) << run.out;
    ASSERT_EQ(run.count(" screen r_levels"), 2u) << run.out;
    EXPECT_EQ(run.object("o_music").at("frame"), "1");
    EXPECT_EQ(run.global().at("music"), "0");
    // The one start is the one before the toggle was tapped; making the toggle again must not add
    // another.
    EXPECT_EQ(run.count("sound sou_music0"), 1u);
}

TEST(ExtrasMusic, AToggleMadeWhileTheMusicPlaysShowsItOnAndRestartsNothing) {
    GameRun run = run_game(leave_title(1) + "dump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.object("o_music").at("frame"), "0");
    EXPECT_EQ(run.object("o_music").at("bbox"), "495,15,585,105");
    EXPECT_EQ(run.count("sou_music0"), 1u);
}
