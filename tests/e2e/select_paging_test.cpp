// The level select screen: what it shows when it opens, and its page arrows.
#include <gtest/gtest.h>

#include <algorithm>

#include "drawn.h"
#include "game_run.h"
#include "select_script.h"

using namespace select_script;

namespace {

// Takes slot numbers from 1 to 10 and gives a page's padlock list, 1 for locked: {1, 7} puts 0 in
// entries 0 and 6. A number outside that range would write outside the vector. On page 1 slot and
// level number are the same, so callers there pass levels.
std::vector<int> ones_except(std::vector<int> open) {
    std::vector<int> out(10, 1);
    for (int n : open) out[n - 1] = 0;
    return out;
}

}  // namespace

// Dump order is part of what is checked: the controller has to be the first object listed and
// button n has to be entry n - 1, which tests that index the buttons rely on.
TEST(SelectScreen, TheControllerComesFirstAndTheButtonsStandRowByRow) {
    GameRun run = run_game(leave_title(1) + "dump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = run.with(" obj ");
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find(" obj o_control_levels "), std::string::npos);
    const auto buttons = run.objects("o_level");
    ASSERT_EQ(buttons.size(), 10u);
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(buttons[n - 1].at("number"), std::to_string(n));
        EXPECT_EQ(std::stod(buttons[n - 1].at("x")), slot(n).x) << n;
        EXPECT_EQ(std::stod(buttons[n - 1].at("y")), slot(n).y) << n;
    }
    EXPECT_EQ(run.object("o_eff_white").at("x"), "300");
    EXPECT_EQ(run.object("o_eff_white").at("y"), "512");
    // The previous arrow is mirrored with xscale -1 and hidden with alpha 0 on page 1; the object
    // itself is still there.
    EXPECT_EQ(run.object("o_previous").at("xscale"), "-1");
    EXPECT_EQ(run.object("o_previous").at("alpha"), "0");
    EXPECT_EQ(run.object("o_next").at("alpha"), "1");
}

// In F2, the screen's first frame, the buttons have no level number or flag to show yet, so a 0
// and no padlock are right here; both arrive in F3.
TEST(SelectScreen, InItsFirstFrameEveryButtonShowsZeroWithoutAPadlock) {
    GameRun run = run_game(leave_title() + "dump\ndraws\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.has("F2 screen r_levels"));
    EXPECT_EQ(shown_levels(run, 2), std::vector<int>(10, 0));
    EXPECT_EQ(padlocks(run, 2), std::vector<int>(10, 0));
    int zeros = 0;
    // Font, colour and alignment are part of the match so that only level buttons count, as the
    // special button draws its own number in white.
    for (const std::string& d : run.draws(2)) {
        EXPECT_EQ(d.find("s_locked"), std::string::npos) << d;
        if (d.find("draw text f_gd_big color=404040 halign=center valign=middle") !=
                std::string::npos &&
            d.ends_with(" \"0\""))
            ++zeros;
    }
    EXPECT_EQ(zeros, 10);
}

// A level is open when its flag is above 0.5, so 0.6 opens level 3 and 0.5 leaves level 4 locked.
// Level 1 is open even with a stored 0 or with no file at all.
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
        TempDir data;
        if (c.ini) data.write("juego.ini", c.ini);
        GameRun run = run_game(leave_title(1) + "dump\ndraws\n", in(data));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(shown_levels(run), page_levels(1)) << c.name;
        EXPECT_EQ(padlocks(run), ones_except(c.open)) << c.name;
        EXPECT_EQ(run.global().at("level_page"), "1");
        // Each padlock sits on its button's lower right corner.
        size_t drawn = 0;
        for (int n = 1; n <= 10; ++n) {
            // The spot is the button's position plus 59 and 25, turned to int so that it prints
            // without decimals. The space at the end keeps a y of 25 from matching 250. A padlock
            // drawn elsewhere is not counted, and the total then falls short of 10 less the open
            // buttons, which is 8 for {1, 7}.
            const std::string where = " x=" + std::to_string(int(slot(n).x) + 59) +
                                      " y=" + std::to_string(int(slot(n).y) + 25) + " ";
            for (const std::string& d : run.draws())
                if (d.find("picture s_locked frame=0" + where) != std::string::npos) ++drawn;
        }
        EXPECT_EQ(drawn, 10 - c.open.size()) << c.name;
    }
}

// Each tap of a sequence is checked against the page it should lead to: the
// page, its numbers and padlocks, which arrows show, and a sound only for a turn.
TEST(SelectPaging, TheArrowsTurnOnePageATapBetweenOneAndTen) {
    struct Case {
        const char* name;
        std::string taps;  // n: next arrow, p: previous arrow
    } cases[] = {
        {"nine nexts reach page ten and a tenth is silent", "nnnnnnnnnn"},
        {"from page ten the previous arrow brings back the next", "nnnnnnnnnp"},
        {"back to page one hides the previous arrow again", "nnpp"},
    };
    for (const Case& c : cases) {
        TempDir data;
        // Level 95 gives page 10 one open button, in slot 5, so a page that kept another page's
        // padlocks would show.
        store_cleared(data, {95});
        std::string script = leave_title();
        for (char t : c.taps) script += tap(t == 'n' ? next_arrow : previous_arrow) + "dump\n";
        GameRun run = run_game(script, in(data));
        ASSERT_EQ(run.status, 0) << run.err;
        int page = 1;
        std::vector<std::string> sounds;
        for (size_t i = 0; i < c.taps.size(); ++i) {
            // The title is left in F2, then each tap is a press frame and a release frame: tap 1
            // ends in F4, tap 10 in F22.
            const long frame = 4 + 2 * long(i);  // the release of each tap; the arrows act at once
            // The expected page moves by one and stops at 1 and 10. When it does not move no sound
            // is noted, so the tenth next of the first row, in F22, must stay silent.
            const int to = std::clamp(page + (c.taps[i] == 'n' ? 1 : -1), 1, 10);
            if (to != page)
                sounds.push_back("F" + std::to_string(frame) + " sound sou_next once 0");
            page = to;
            const std::string at_tap = std::string(c.name) + ", tap " + std::to_string(i + 1);
            EXPECT_EQ(run.global(frame).at("level_page"), std::to_string(page)) << at_tap;
            EXPECT_EQ(shown_levels(run, frame), page_levels(page)) << at_tap;
            std::vector<int> locked(10, 1);
            for (int n = 0; n < 10; ++n)
                if (const int level = (page - 1) * 10 + n + 1; level == 1 || level == 95)
                    locked[size_t(n)] = 0;
            EXPECT_EQ(padlocks(run, frame), locked) << at_tap;
            EXPECT_EQ(run.object("o_next", frame).at("alpha"), page == 10 ? "0" : "1") << at_tap;
            EXPECT_EQ(run.object("o_previous", frame).at("alpha"), page == 1 ? "0" : "1") << at_tap;
            EXPECT_EQ(run.object("o_next", frame).at("frame"), "0") << at_tap;
        }
        // Comparing whole lines checks the frame of each sound as well as the number, so an extra,
        // missing or late one fails.
        EXPECT_EQ(run.with(" sound sou_next "), sounds) << c.name;
    }
}

TEST(SelectPaging, TheHiddenPreviousArrowOnPageOneIsSilentAndChangesNothing) {
    TempDir data;
    store_cleared(data, {4});
    // The dumps fall in F5 before the press, F6 with the arrow held and F7 at the release. An
    // arrow with alpha 0 still takes the press and shows frame 1, but no page turn comes of it.
    GameRun run = run_game(leave_title(3) + "dump\n" + at("down", previous_arrow) + "dump\n" +
                               at("up", previous_arrow) + "dump\n",
                           in(data));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.count(" sound "), 1u) << "only the music";
    EXPECT_EQ(run.object("o_previous", 6).at("frame"), "1") << "it still takes the press";
    for (long frame : {5L, 7L}) {
        EXPECT_EQ(run.global(frame).at("level_page"), "1");
        EXPECT_EQ(shown_levels(run, frame), page_levels(1));
        EXPECT_EQ(padlocks(run, frame), ones_except({1, 4}));
        EXPECT_EQ(run.object("o_previous", frame).at("alpha"), "0");
        EXPECT_EQ(run.object("o_previous", frame).at("frame"), "0");
        EXPECT_EQ(run.object("o_next", frame).at("alpha"), "1");
    }
}

// The arrow acts on where the pointer is let go and not on where it went down, so sliding onto it
// turns the page and sliding off it cancels the turn.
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
        EXPECT_EQ(run.object("o_next").at("frame"), "0") << c.name;
    }
}

TEST(SelectPaging, ThePressedArrowShowsItsSecondFrame) {
    // No release follows: after four held frames the page must still be 1, since it is letting go
    // that turns it.
    GameRun run = run_game(leave_title(2) + at("down", next_arrow) + "frames 3\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.object("o_next").at("frame"), "1");
    EXPECT_EQ(run.global().at("level_page"), "1");
}

TEST(SelectPaging, TheHeaderShowsThePage) {
    GameRun run = run_game(leave_title(2) + tap(next_arrow) + tap(next_arrow) + "draws\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto draws = run.draws();
    ASSERT_GE(draws.size(), 4u);
    // Under everything the background over the whole canvas, then the header band at its top.
    const std::optional<drawn::Item> ground = drawn::read(draws[0]), header = drawn::read(draws[1]);
    ASSERT_TRUE(ground && ground->name == "s_levels_bg") << draws[0];
    ASSERT_TRUE(header && header->name == "s_header") << draws[1];
    const drawn::Box band = drawn::area(*header);
    // The background may reach beyond the canvas but has to cover it, so the canvas is tested to
    // lie within it; for the header it is the other way round.
    EXPECT_TRUE(drawn::canvas.within(drawn::area(*ground))) << draws[0];
    EXPECT_TRUE(band.within(drawn::canvas)) << draws[1];
    EXPECT_EQ(band.y1, 0) << draws[1];
    EXPECT_EQ(band.x2 - band.x1, drawn::canvas.x2) << draws[1];
    // Lines other than the two labels are skipped, so this loop would also pass if neither was
    // drawn; the two flags below make sure that both are.
    for (const std::string& d : draws) {
        if (!d.ends_with(" \"ELIGE NIVEL\"") && !d.ends_with(" \"3/10\"")) continue;
        const std::optional<drawn::Item> text = drawn::read(d);
        EXPECT_TRUE(band.holds(text->x(), text->y())) << "on the header: " << d;
    }
    bool title = false, page = false;
    for (const std::string& d : draws) {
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
        // The first tap takes F1 and F2, so its release falls in the first frame of the new
        // screen, over the button under test. The waits then put the first dump in F62, the second
        // tap in F63 and F64 and the last dump in F66.
        GameRun run = run_game(
            at("tap", c.at) + "frames 60\ndump\n" + tap(next_arrow) + "frames 2\ndump\n", in(data));
        ASSERT_EQ(run.status, 0) << run.err;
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
    // Pressed in F1, moved over level 1 in F32 and let go in F36, the screen's frame 35 and well
    // past the guard's 15, so the guard cannot be what stops it. The tap that does open the level
    // takes F42 and F43.
    GameRun run =
        run_game(at("down", empty_spot) + "frames 30\n" + at("move", slot(1)) + "frames 3\n" +
                     at("up", slot(1)) + "frames 5\ndump\n" + tap(slot(1)) + "frames 2\n",
                 in(data));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.object("o_level", 41).at("frame"), "0") << "never pressed";
    EXPECT_EQ(run.with(" write ").size(), 1u) << run.out;
    EXPECT_TRUE(run.has("F43 write juego.ini what level 1")) << run.out;
    EXPECT_TRUE(run.has("F44 screen r_level")) << run.out;
}
