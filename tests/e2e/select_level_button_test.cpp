// The level buttons: the input guard, opening a level, padlocks and the long-press preview.
#include <gtest/gtest.h>

#include "drawn.h"
#include "game_run.h"
#include "select_script.h"

using namespace select_script;

namespace {

// Presses at `from`, holds `held` frames in all (the press frame counted), and
// releases at `to`; the pointer slides to `to` in the last held frame.
std::string hold(Spot from, int held, Spot to) {
    // The press frame, held - 2 plain frames and the move add up to `held`, and the release takes
    // the frame after: held 25 is 1 + 23 + 1. With held 1 there is no move, and the release itself
    // is at `to`.
    std::string s = at("down", from);
    if (held >= 2) s += frames(held - 2) + at("move", to);
    return s + at("up", to);
}

// The overlay draws of the last `draws`.
std::vector<std::string> overlay_draws(const GameRun& run) {
    std::vector<std::string> out;
    // The draw order is kept, because callers read entry 0 as the preview's frame and entry 1 as
    // the picture inside it.
    for (const std::string& line : run.draws())
        if (line.ends_with(" layer=overlay")) out.push_back(line);
    return out;
}

}  // namespace

TEST(LevelButton, TheGuardOpensInTheScreensFifteenthFrame) {
    struct Case {
        int release_frame;
        bool opens;
    } cases[] = {{3, false}, {14, false}, {15, true}, {40, true}};
    for (const Case& c : cases) {
        // The release decides, and the press before it takes a frame of its own: for release 15
        // the press falls in the screen's frame 14, the level opens in frame 15 and the write is
        // logged in the run's F16.
        GameRun run = run_game(on_levels_until_frame(c.release_frame - 1) + tap(slot(1)));
        ASSERT_EQ(run.status, 0) << run.err;
        if (c.opens) {
            EXPECT_TRUE(opened(run, 1)) << c.release_frame;
            // The screen's frame k is the run's frame k + 1.
            EXPECT_TRUE(run.has("F" + std::to_string(c.release_frame + 1) +
                                " write juego.ini what level 1"));
        } else {
            EXPECT_TRUE(opened_nothing(run)) << c.release_frame << "\n" << run.out;
        }
    }
}

// Slot 6 on page 2 is level 10 + 6 = 16, which has to be stored as cleared or its padlock would
// stop the tap. Waiting until frame 20 puts both taps past the guard.
TEST(LevelButton, OpeningStoresTheLevelPlaysTheClickAndStartsTheLevelScreen) {
    TempDir data;
    store_cleared(data, {16});
    GameRun run =
        run_game(on_levels_until_frame(20) + tap(next_arrow) + tap(slot(6)) + "dump\n", in(data));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(opened(run, 16));
    EXPECT_EQ(run.count(" sound sou_button "), 1u);
    EXPECT_NE(data.read("juego.ini").find("16"), std::string::npos);
    EXPECT_EQ(run.global().at("level"), "16") << "the level screen reads it back";
}

// The held cases ask for their draws before the release, since letting go ends a preview and a
// wrong one would no longer be seen. The press counts as held: down plus frames(20) is 21, the
// length at which an open button shows its preview.
TEST(LevelButton, APadlockedButtonNeverOpens) {
    struct Case {
        const char* name;
        std::string gesture;
    } cases[] = {
        {"early tap", tap(slot(2)) + "draws\n"},
        {"tap after the guard", frames(20) + tap(slot(2)) + "draws\n"},
        {"held 21 frames",
         frames(20) + at("down", slot(2)) + frames(20) + "draws\n" + at("up", slot(2))},
        {"held 40 frames",
         frames(20) + at("down", slot(2)) + frames(39) + "draws\n" + at("up", slot(2))},
        {"on page 2", frames(20) + tap(next_arrow) + tap(slot(3)) + "draws\n"},
    };
    for (const Case& c : cases) {
        GameRun run = run_game(leave_title() + c.gesture);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(opened_nothing(run)) << c.name << "\n" << run.out;
        EXPECT_TRUE(overlay_draws(run).empty()) << c.name;
        EXPECT_EQ(run.count(" screen "), 2u) << c.name;
    }
}

TEST(LevelButton, APadlockedButtonStillShowsItsPressedFrame) {
    // The press and 25 more frames make 26 held, past the 21 that bring up a preview on an open
    // button, so the empty overlay is due to the padlock.
    GameRun run = run_game(leave_title(20) + at("down", slot(2)) + frames(25) + "dump\ndraws\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const Fields button = run.objects("o_level")[1];
    EXPECT_EQ(button.at("frame"), "1");
    EXPECT_EQ(button.at("locked"), "1");
    EXPECT_TRUE(overlay_draws(run).empty());
    EXPECT_EQ(run.count(" sound "), 1u) << "only the music";
}

TEST(LevelButton, ALongPressShowsThePreviewFromItsTwentyFirstFrameAndOpensNothing) {
    struct Case {
        int held;
        bool opens;
    } cases[] = {{1, true}, {20, true}, {21, false}, {50, false}};
    for (const Case& c : cases) {
        GameRun run = run_game(leave_title(20) + hold(slot(1), c.held, slot(1)));
        ASSERT_EQ(run.status, 0) << run.err;
        if (c.opens)
            EXPECT_TRUE(opened(run, 1)) << c.held;
        else
            EXPECT_TRUE(opened_nothing(run)) << c.held;
    }
}

TEST(LevelButton, TheHoldCountAndThePreviewFrameByFrame) {
    // Press in frame 23; the 20th held frame is 42, the 21st is 43.
    std::string script = leave_title(20) + at("down", slot(1)) + "dump\n";
    for (int f = 24; f <= 44; ++f) script += frames(1) + "dump\ndraws\n";
    script += at("up", slot(1)) + "dump\n";
    GameRun run = run_game(script);
    ASSERT_EQ(run.status, 0) << run.err;
    for (long f = 23; f <= 44; ++f) {
        const Fields b = run.objects("o_level", f).at(0);
        EXPECT_EQ(b.at("frame"), "1") << f;
        // The count is 1 on the press and stops at 20: F23 gives 1, F42 gives 20 and F43 still 20.
        // The preview starts one frame after the count is full, hence the switch of `prev` at 43.
        EXPECT_EQ(b.at("time_to_prev"), std::to_string(std::min<long>(f - 22, 20))) << f;
        EXPECT_EQ(b.at("prev"), f >= 43 ? "1" : "0") << f;
        EXPECT_EQ(b.at("what_spr_prev"), "1") << f;
    }
    auto overlay_in = [&](long f) {
        for (const std::string& d : run.draws(f))
            if (d.ends_with(" layer=overlay")) return true;
        return false;
    };
    EXPECT_FALSE(overlay_in(42));
    EXPECT_TRUE(overlay_in(43));
    EXPECT_TRUE(overlay_in(44));
    const auto b = run.objects("o_level", 45).at(0);
    EXPECT_EQ(b.at("frame"), "0");
    EXPECT_EQ(b.at("prev"), "0");
    EXPECT_EQ(b.at("time_to_prev"), "0");
    EXPECT_TRUE(opened_nothing(run));
}

TEST(LevelButton, ThePreviewShowsTheFrameAndAQuarterOfTheLevelPicture) {
    TempDir data;
    store_cleared(data, {12});
    // Slot 2 on page 2 is level 12. It is held for 23 frames, two more than the preview needs, and
    // the picture expected is the one numbered like the level, s_12.
    GameRun run = run_game(
        leave_title(20) + tap(next_arrow) + at("down", slot(2)) + frames(22) + "dump\ndraws\n",
        in(data));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.objects("o_level").at(1).at("what_spr_prev"), "12");
    const auto overlay = overlay_draws(run);
    ASSERT_EQ(overlay.size(), 2u) << run.out;
    // The frame, and in it a quarter of the level's picture, on the overlay.
    const std::optional<drawn::Item> frame = drawn::read(overlay[0]),
                                     picture = drawn::read(overlay[1]);
    ASSERT_TRUE(frame && frame->name == "s_prev") << overlay[0];
    ASSERT_TRUE(picture && picture->name == "s_12") << overlay[1];
    for (const drawn::Item* i : {&*frame, &*picture}) {
        EXPECT_EQ(i->at("layer"), "overlay") << i->name;
        EXPECT_EQ(i->at("frame"), "0") << i->name;
        EXPECT_EQ(i->at("alpha"), "1") << i->name;
        EXPECT_TRUE(drawn::area(*i).within(drawn::overlay)) << i->name;
    }
    EXPECT_EQ(frame->y(), slot(2).y - 220) << "the canvas height as an overlay height";
    EXPECT_EQ(picture->at("xscale"), "0.25");
    EXPECT_EQ(picture->at("yscale"), "0.25");
    EXPECT_TRUE(drawn::area(*picture).within(drawn::area(*frame))) << "the picture in its frame";
    // The canvas draws come first.
    EXPECT_TRUE(run.draws().back().ends_with(" layer=overlay"));
}

// The frame's top is the pointer's y less 220, kept between 5 and 375: 195 gives -25 and becomes
// 5, 226 gives 6, 594 gives 374, and 820 gives 600 and becomes 375.
TEST(LevelButton, ThePreviewsHeightFollowsThePointerWithinFiveTo375) {
    struct Case {
        int number;
        double pointer_y;
        const char* top;
    } cases[] = {
        {1, 195, "5"},   {1, 225, "5"},   {1, 226, "6"},   {1, 300, "80"},
        {7, 594, "374"}, {7, 595, "375"}, {7, 690, "375"}, {9, 820, "375"},
    };
    TempDir data;
    store_cleared(data, {7, 9});
    for (const Case& c : cases) {
        // Only y varies; x stays the button's own, so the press still lands on it. Buttons 7 and 9
        // reach the lower limit and need a cleared flag, as a padlocked button has no preview.
        const Spot spot{slot(c.number).x, c.pointer_y};
        GameRun run =
            run_game(leave_title(20) + at("down", spot) + frames(21) + "draws\n", in(data));
        ASSERT_EQ(run.status, 0) << run.err;
        const auto overlay = overlay_draws(run);
        ASSERT_FALSE(overlay.empty()) << c.pointer_y;
        EXPECT_EQ(drawn::read(overlay[0])->at("y"), c.top) << c.pointer_y << ": " << overlay[0];
    }
}

TEST(LevelButton, SlidingOffTurnsThePreviewOffButKeepsThePressedFrame) {
    GameRun run =
        run_game(leave_title(20) + at("down", slot(1)) + frames(22) + at("move", empty_spot) +
                 "dump\ndraws\n" + at("up", empty_spot) + "dump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // Press in F23, 22 held frames that bring the preview up, then the slide in F46; the release
    // follows in F47.
    const long slid = 23 + 22 + 1;
    const Fields b = run.objects("o_level", slid).at(0);
    EXPECT_EQ(b.at("prev"), "0");
    EXPECT_EQ(b.at("time_to_prev"), "0");
    EXPECT_EQ(b.at("frame"), "1");
    EXPECT_TRUE(overlay_draws(run).empty());
    EXPECT_EQ(run.objects("o_level", slid + 1).at(0).at("frame"), "0");
    EXPECT_TRUE(opened_nothing(run));
}

TEST(LevelButton, AfterAPreviewTheNextShortTapOpens) {
    // The 25-frame hold opens nothing by itself. If its release left the count or the preview
    // standing, the tap right after could be taken for a long press too.
    GameRun run = run_game(leave_title(20) + hold(slot(1), 25, slot(1)) + tap(slot(1)));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(opened(run, 1));
}

// The hold is counted on the button under the pointer and not from the press. In the 20-frame row
// the pointer is down for 6 frames on button 1 and 20 on button 3, 26 in all, yet level 3 opens;
// one more frame over button 3 and nothing does. The padlock that matters is that of the button
// released on.
TEST(LevelButton, APressThatEndsOnAnotherButtonOpensThatOne) {
    struct Case {
        const char* name;
        int from, to;
        int held_on_target;  // frames held over the button released on
        int opens;           // 0: nothing
    } cases[] = {
        {"onto an open button", 1, 3, 1, 3},     {"held 20 frames on it", 1, 3, 20, 3},
        {"held 21 frames on it", 1, 3, 21, 0},   {"onto a padlocked button", 1, 2, 1, 0},
        {"from a padlocked button", 2, 1, 1, 1},
    };
    TempDir data;
    store_cleared(data, {3});
    for (const Case& c : cases) {
        const std::string script = leave_title(20) + at("down", slot(c.from)) + frames(5) +
                                   at("move", slot(c.to)) + frames(c.held_on_target - 1) +
                                   at("up", slot(c.to));
        GameRun run = run_game(script, in(data));
        ASSERT_EQ(run.status, 0) << run.err;
        if (c.opens)
            EXPECT_TRUE(opened(run, c.opens)) << c.name;
        else
            EXPECT_TRUE(opened_nothing(run)) << c.name;
    }
}

TEST(LevelButton, PageTenShowsLevels91To100WithTheirPadlocks) {
    TempDir data;
    store_cleared(data, {91, 100});
    std::string script = leave_title(20);
    for (int i = 0; i < 9; ++i) script += tap(next_arrow);
    // Nine turns lead from page 1 to page 10, where slot 10 is level 9 * 10 + 10 = 100. The dump
    // comes before the tap because opening a level leaves this screen.
    GameRun run = run_game(script + "dump\n" + tap(slot(10)), in(data));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(shown_levels(run), page_levels(10));
    EXPECT_EQ(padlocks(run), (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
    EXPECT_TRUE(opened(run, 100));
}

TEST(LevelButton, ThePageTurnLeavesThePreviewFieldsAndTheGuardAlone) {
    // The press stays on button 1 for 5 frames, and the release on the arrow falls in F12, the
    // screen's frame 11, before the guard opens in frame 15.
    GameRun run = run_game(leave_title(3) + at("down", slot(1)) + frames(4) +
                           at("move", next_arrow) + at("up", next_arrow) + "dump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const Fields b = run.objects("o_level").at(0);
    EXPECT_EQ(b.at("draw_number"), "11");
    EXPECT_EQ(b.at("locked"), "1");
    EXPECT_EQ(b.at("touch_ini"), "0");
    // Still the level from page 1: the page turn changes draw_number to 11 but does not touch the
    // preview's picture number.
    EXPECT_EQ(b.at("what_spr_prev"), "1");
    EXPECT_EQ(run.global().at("level_page"), "2");
}
