// The level select screen: what it shows when it opens, and its page arrows.
#include <gtest/gtest.h>

#include "game_run.h"
#include "select_script.h"

using namespace select_script;

namespace {

// The padlocks expected on a page, in slot order: 1 is locked, 0 is open. The entries of `open`
// are slots and not level numbers, so level 95 on page 10 is passed as 5. They must lie in 1..10,
// because n - 1 indexes the ten elements directly.
std::vector<int> ones_except(std::vector<int> open) {
    std::vector<int> out(10, 1);
    for (int n : open) out[n - 1] = 0;
    return out;
}

}  // namespace

// Other tests read the buttons by position through shown_levels() and padlocks(), so this one pins
// the order of the dump: the n-th o_level has number n and stands at slot(n).
TEST(SelectScreen, TheControllerComesFirstAndTheButtonsStandRowByRow) {
    // The tap on the title takes frames 1 and 2, and leave_title(1) adds one more, so this dump
    // shows frame 3.
    GameRun run = run_game(leave_title(1) + "dump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = run.with(" obj ");
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find(" obj o_control_levels "), std::string::npos);
    const auto buttons = run.objects("o_level");
    ASSERT_EQ(buttons.size(), 10u);
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(buttons[n - 1].at("number"), std::to_string(n));
        // Parsed before the comparison, so the number of decimals in the dump does not matter.
        EXPECT_EQ(std::stod(buttons[n - 1].at("x")), slot(n).x) << n;
        EXPECT_EQ(std::stod(buttons[n - 1].at("y")), slot(n).y) << n;
    }
    EXPECT_EQ(run.object("o_eff_white").at("x"), "300");
    EXPECT_EQ(run.object("o_eff_white").at("y"), "512");
    // A scale of -1 mirrors the arrow. Alpha 0 only hides it on page 1: the object is still there
    // and still takes a press.
    EXPECT_EQ(run.object("o_previous").at("xscale"), "-1");
    EXPECT_EQ(run.object("o_previous").at("alpha"), "0");
    EXPECT_EQ(run.object("o_next").at("alpha"), "1");
}

TEST(SelectScreen, InItsFirstFrameEveryButtonShowsZeroWithoutAPadlock) {
    // With no extra frame after the tap, both commands run in frame 2, the first of this screen,
    // before the buttons have taken over their level numbers and stored flags.
    GameRun run = run_game(leave_title() + "dump\ndraws\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.has("F2 screen r_levels"));
    EXPECT_EQ(shown_levels(run, 2), std::vector<int>(10, 0));
    EXPECT_EQ(padlocks(run, 2), std::vector<int>(10, 0));
    int zeros = 0;
    for (const std::string& d : run.draws(2)) {
        EXPECT_EQ(d.find("s_locked"), std::string::npos) << d;
        // Font, colour and alignment pick out the button labels. The suffix includes the opening
        // quote, so a text such as "10" does not count as a zero.
        if (d.find("draw text f_gd_big color=404040 halign=center valign=middle") !=
                std::string::npos &&
            d.ends_with(" \"0\""))
            ++zeros;
    }
    EXPECT_EQ(zeros, 10);
}

TEST(SelectScreen, PadlocksFollowTheStoredFlagsFromTheSecondFrame) {
    struct Case {
        const char* name;
        const char* ini;  // nullptr: no juego.ini at all
        std::vector<int> open;
    } cases[] = {
        {"fresh store", nullptr, {1}},
        {"level 7 cleared", "[7]\ncleared = 1\n", {1, 7}},
        {"level 1 stored as 0 stays open", "[1]\ncleared = 0\n", {1}},
        {"a flag counts above one half", "[3]\ncleared = 0.6\n[4]\ncleared = 0.5\n", {1, 3}},
        {"every level cleared",
         "[2]\ncleared=1\n[3]\ncleared=1\n[4]\ncleared=1\n[5]\ncleared=1\n"
         "[6]\ncleared=1\n[7]\ncleared=1\n[8]\ncleared=1\n[9]\ncleared=1\n"
         "[10]\ncleared=1\n",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so that flags stored for one case cannot open levels in the
        // next.
        TempDir data;
        // Without the file the defaults apply, which leave only level 1 open.
        if (c.ini) data.write("juego.ini", c.ini);
        GameRun run = run_game(leave_title(1) + "dump\ndraws\n", in(data));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(shown_levels(run), page_levels(1)) << c.name;
        // On page 1 slots and level numbers are the same, so the open levels can be passed on as
        // slots.
        EXPECT_EQ(padlocks(run), ones_except(c.open)) << c.name;
        EXPECT_EQ(run.global().at("level_page"), "1");
        // Each padlock sits on its button's lower right corner.
        size_t drawn = 0;
        for (int n = 1; n <= 10; ++n) {
            // Slot 1 is at 190, 250, so its padlock is looked for at " x=249 y=275 ". The closing
            // space keeps 275 from matching the start of a longer number.
            const std::string where = " x=" + std::to_string(int(slot(n).x) + 59) +
                                      " y=" + std::to_string(int(slot(n).y) + 25) + " ";
            for (const std::string& d : run.draws())
                if (d.find("picture s_locked frame=0" + where) != std::string::npos) ++drawn;
        }
        // The pictures are counted as well as the `locked` fields, so a padlock that is set but
        // not drawn, or drawn in another place, fails here. With levels 1 and 7 open, eight
        // remain.
        EXPECT_EQ(drawn, 10 - c.open.size()) << c.name;
    }
}

TEST(SelectPaging, NineReleasesOnTheNextArrowReachPageTenAndATenthIsSilent) {
    TempDir data;
    // Level 95 is in slot 5 of page 10, so the last check of this test shows that the padlocks
    // follow the page turned to and not the slot alone.
    store_cleared(data, {95});
    std::string script = leave_title();
    // The dump after a tap runs in the frame of its release, which gives one snapshot for each of
    // the ten taps.
    for (int i = 0; i < 10; ++i) script += tap(next_arrow) + "dump\n";
    GameRun run = run_game(script, in(data));
    ASSERT_EQ(run.status, 0) << run.err;
    // The arrows act at once, also in the screen's first frames.
    const auto sounds = run.with(" sound sou_next once 0");
    // Ten taps but nine sounds: the one made on page 10 has no page to turn to.
    ASSERT_EQ(sounds.size(), 9u) << run.out;
    EXPECT_EQ(sounds[0], "F4 sound sou_next once 0");
    for (int i = 0; i < 10; ++i) {
        // Frames 1 and 2 belong to the title. The first arrow tap presses in 3 and releases in 4,
        // and each later one takes two frames more, so the tenth (i = 9) releases in 22.
        const long frame = 4 + 2 * i;  // the release of each tap
        // The first tap leads to page 2 and the ninth (i = 8) to page 10, where the tenth stays.
        const int page = std::min(i + 2, 10);
        EXPECT_EQ(run.global(frame).at("level_page"), std::to_string(page));
        EXPECT_EQ(shown_levels(run, frame), page_levels(page)) << page;
        EXPECT_EQ(run.object("o_next", frame).at("alpha"), page == 10 ? "0" : "1") << page;
        EXPECT_EQ(run.object("o_previous", frame).at("alpha"), "1") << page;
        EXPECT_EQ(run.object("o_next", frame).at("frame"), "0");
    }
    EXPECT_EQ(padlocks(run), ones_except({5}));
}

TEST(SelectPaging, FromPageTenThePreviousArrowBringsBackTheNextArrow) {
    std::string script = leave_title();
    // Nine taps lead from page 1 to page 10, where the next arrow is hidden.
    for (int i = 0; i < 9; ++i) script += tap(next_arrow);
    script += tap(previous_arrow) + "dump\n";
    GameRun run = run_game(script);
    ASSERT_EQ(run.status, 0) << run.err;
    // Both arrows play the same sound: nine times forward and once back.
    EXPECT_EQ(run.count(" sound sou_next "), 10u);
    EXPECT_EQ(run.global().at("level_page"), "9");
    EXPECT_EQ(shown_levels(run), page_levels(9));
    EXPECT_EQ(run.object("o_next").at("alpha"), "1");
    EXPECT_EQ(run.object("o_previous").at("alpha"), "1");
}

TEST(SelectPaging, BackToPageOneHidesThePreviousArrowAgain) {
    // The pages run 1, 2, 3, 2, 1, so the previous arrow must first appear and then hide again.
    GameRun run = run_game(leave_title() + tap(next_arrow) + tap(next_arrow) + tap(previous_arrow) +
                           tap(previous_arrow) + "dump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.count(" sound sou_next "), 4u);
    EXPECT_EQ(run.global().at("level_page"), "1");
    EXPECT_EQ(shown_levels(run), page_levels(1));
    EXPECT_EQ(run.object("o_previous").at("alpha"), "0");
    EXPECT_EQ(run.object("o_next").at("alpha"), "1");
}

TEST(SelectPaging, TheHiddenPreviousArrowOnPageOneIsSilentAndChangesNothing) {
    TempDir data;
    store_cleared(data, {4});
    // The three dumps fall in frame 5 before the press, frame 6 with the arrow held and frame 7 at
    // the release.
    GameRun run = run_game(leave_title(3) + "dump\n" + at("down", previous_arrow) + "dump\n" +
                               at("up", previous_arrow) + "dump\n",
                           in(data));
    ASSERT_EQ(run.status, 0) << run.err;
    // The music starts on the title, so a count of one means that the hidden arrow played nothing.
    EXPECT_EQ(run.count(" sound "), 1u) << "only the music";
    EXPECT_EQ(run.object("o_previous", 6).at("frame"), "1") << "it still takes the press";
    // The same checks before and after the tap: page, levels, padlocks and both arrows must come
    // out unchanged.
    for (long frame : {5L, 7L}) {
        EXPECT_EQ(run.global(frame).at("level_page"), "1");
        EXPECT_EQ(shown_levels(run, frame), page_levels(1));
        // Level 4 is stored as cleared to make the padlocks distinct from those of a fresh store.
        EXPECT_EQ(padlocks(run, frame), ones_except({1, 4}));
        EXPECT_EQ(run.object("o_previous", frame).at("alpha"), "0");
        EXPECT_EQ(run.object("o_previous", frame).at("frame"), "0");
        EXPECT_EQ(run.object("o_next", frame).at("alpha"), "1");
    }
}

TEST(SelectPaging, OnlyAReleaseOverTheArrowTurnsThePage) {
    struct Case {
        const char* name;
        std::string gesture;
        const char* page;
    } cases[] = {
        {"pressed elsewhere, released on it",
         at("down", empty_spot) + at("move", next_arrow) + at("up", next_arrow), "2"},
        {"pressed on it, released elsewhere",
         at("down", next_arrow) + at("move", empty_spot) + at("up", empty_spot), "1"},
    };
    for (const Case& c : cases) {
        GameRun run = run_game(leave_title(2) + c.gesture + "dump\n");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.global().at("level_page"), c.page) << c.name;
        EXPECT_EQ(run.count(" sound sou_next "), std::string(c.page) == "2" ? 1u : 0u) << c.name;
        // After either gesture the arrow is back on its unpressed picture, also when the release
        // was elsewhere.
        EXPECT_EQ(run.object("o_next").at("frame"), "0") << c.name;
    }
}

TEST(SelectPaging, ThePressedArrowShowsItsSecondFrame) {
    // The button is held for three more frames and never let go, so the page must still be 1 at
    // the dump.
    GameRun run = run_game(leave_title(2) + at("down", next_arrow) + "frames 3\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.object("o_next").at("frame"), "1");
    EXPECT_EQ(run.global().at("level_page"), "1");
}

TEST(SelectPaging, TheHeaderShowsThePage) {
    GameRun run = run_game(leave_title(2) + tap(next_arrow) + tap(next_arrow) + "draws\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto draws = run.draws();
    // Stops the test before the fixed indexes below can run past a short list.
    ASSERT_GE(draws.size(), 4u);
    // The draws are listed in painting order: the background has to come first and the header over
    // it, or it would be covered.
    EXPECT_NE(draws[0].find("picture s_levels_bg frame=0 x=0 y=0 "), std::string::npos);
    EXPECT_NE(draws[1].find("picture s_header frame=0 x=0 y=0 "), std::string::npos);
    bool title = false, page = false;
    for (const std::string& d : draws) {
        // The texts may stand at any place in the list, so the loop only remembers whether each
        // was seen. Two taps from page 1 give "3/10".
        title = title || d.ends_with(" \"ELIGE NIVEL\"");
        page = page || d.ends_with(" \"3/10\"");
    }
    EXPECT_TRUE(title);
    EXPECT_TRUE(page);
}

// The title switches on the press; the release of that tap lands on the level select
// screen, where it must press nothing: a press that began on an earlier screen
// reaches nobody on the new one.
TEST(SelectPaging, TheTapThatLeavesTheTitlePressesNothingOnTheLevelSelectScreen) {
    struct Case {
        const char* name;
        Spot at;
    } cases[] = {{"next arrow", next_arrow},
                 {"special-level button", special_button},
                 {"level button", slot(1)},
                 {"previous arrow", previous_arrow}};
    for (const Case& c : cases) {
        TempDir data;
        // The title tap is placed where a button of the next screen will be. It ends in frame 2,
        // 60 quiet frames lead to 62, the arrow tap ends in 64 and two more frames give the second
        // dump at 66.
        GameRun run = run_game(
            at("tap", c.at) + "frames 60\ndump\n" + tap(next_arrow) + "frames 2\ndump\n", in(data));
        ASSERT_EQ(run.status, 0) << run.err;
        // The title and the level select screen; opening a level or the bonus screen would add a
        // third.
        EXPECT_EQ(run.count("screen "), 2u) << c.name << "\n" << run.out;
        EXPECT_EQ(run.count(" write "), 0u) << c.name;
        EXPECT_EQ(run.global(62).at("level_page"), "1") << c.name;
        EXPECT_EQ(shown_levels(run, 62), page_levels(1)) << c.name;
        EXPECT_EQ(padlocks(run, 62), ones_except({1})) << c.name << ": level 1 is never padlocked";
        // The next tap on the arrow turns one page, to 11..20.
        EXPECT_EQ(run.count("sound sou_next once 0"), 1u) << c.name;
        EXPECT_EQ(run.global(66).at("level_page"), "2") << c.name;
        EXPECT_EQ(shown_levels(run, 66), page_levels(2)) << c.name;
    }
}

// Held from the title and let go over an open level button once its guard is open: the
// release is not a release on the button, nor anywhere. The next tap opens the level.
TEST(SelectPaging, APressHeldFromTheTitleOpensNothingWhenLetGo) {
    TempDir data;
    // The press is in frame 1, the move to the button in 32 and the release in 36. The dump
    // follows in 41, and the tap that counts presses in 42 and releases in 43.
    GameRun run =
        run_game(at("down", empty_spot) + "frames 30\n" + at("move", slot(1)) + "frames 3\n" +
                     at("up", slot(1)) + "frames 5\ndump\n" + tap(slot(1)) + "frames 2\n",
                 in(data));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.object("o_level", 41).at("frame"), "0") << "never pressed";
    // One write in the whole run, which the next check ties to frame 43, so the release in frame
    // 36 wrote nothing.
    EXPECT_EQ(run.with(" write ").size(), 1u) << run.out;
    EXPECT_TRUE(run.has("F43 write juego.ini what level 1")) << run.out;
    EXPECT_TRUE(run.has("F44 screen r_level")) << run.out;
}
