// Entering the level select screen again: page 1 and the flags read afresh,
// and the special button with its bonus screen.
#include <gtest/gtest.h>

#include "drawn.h"
#include "game_run.h"
#include "select_script.h"

using namespace select_script;

namespace {

// Tap targets on the level, result and bonus screens. They have to follow the layout: bonus_menu
// is the place where o_goto_menu is checked further down, x 300 and y 900.
constexpr Spot option_d{300, 960};
constexpr Spot ready_button{560, 980};
constexpr Spot result_menu{150, 800};
constexpr Spot bonus_menu{300, 900};

// On the level screen: answer d once answers are taken, wait for the ready
// button to rise, open the result panel and take the menu button.
std::string answer_d_and_go_to_menu() {
    // Nothing here checks that a tap took effect. If a wait is too short for its button, the run
    // does not get back to the level select screen, and the callers notice it as a missing second
    // r_levels line.
    return frames(20) + tap(option_d) + frames(80) + tap(ready_button) + frames(10) +
           tap(result_menu);
}

std::string to_page(int page) {
    std::string s;
    // Counts from page 1 and taps page - 1 times, so to_page(7) is six taps and to_page(1) is
    // empty.
    for (int p = 1; p < page; ++p) s += tap(next_arrow);
    return s;
}

}  // namespace

TEST(SelectReturn, BackFromALevelThroughTheMenuTheScreenStartsOnPageOne) {
    TempDir data;
    // Slot 1 on page 7 is level 6 * 10 + 1 = 61, cleared so that it opens. Leaving from page 7
    // matters: from page 1 a kept page number would look the same as a reset one.
    store_cleared(data, {61});
    GameRun run = run_game(leave_title(20) + to_page(7) + tap(slot(1)) + answer_d_and_go_to_menu() +
                               frames(2) + "dump\n",
                           in(data));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(opened(run, 61));
    // The checks below read the last dump. Without a second visit it would describe another
    // screen, so the test stops here.
    ASSERT_EQ(run.with(" screen r_levels").size(), 2u) << run.out;
    EXPECT_EQ(run.global().at("level_page"), "1");
    EXPECT_EQ(shown_levels(run), page_levels(1));
    EXPECT_EQ(run.object("o_previous").at("alpha"), "0");
    EXPECT_EQ(run.object("o_next").at("alpha"), "1");
}

TEST(SelectReturn, ALevelClearedOnAPhoneIsOpenOnTheWayBack) {
    // Level 1's answer is d; on a phone a right answer opens level 2 in the file.
    TempDir data;
    GameRun run =
        run_game(leave_title(20) + tap(slot(1)) + answer_d_and_go_to_menu() + frames(2) + "dump\n",
                 in(data, "android"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.count(" write juego.ini 2 cleared 1"), 1u) << run.out;
    ASSERT_EQ(run.with(" screen r_levels").size(), 2u) << run.out;
    // The flags count from 0, so entry 1 is level 2, the one the right answer opened.
    EXPECT_EQ(run.flags().at(1), "1");
    EXPECT_EQ(padlocks(run), (std::vector<int>{0, 0, 1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST(SpecialLevel, ItShowsItsNumberFromTheSecondFrame) {
    // The dumps are F2 and F3: the number is 0 in the screen's first frame and 101 in the next, as
    // with the level buttons.
    GameRun run = run_game(leave_title() + "dump\nframes 1\ndump\ndraws\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.object("o_level_special", 2).at("draw_number"), "0");
    const Fields button = run.object("o_level_special", 3);
    EXPECT_EQ(button.at("number_esp"), "101");
    EXPECT_EQ(button.at("draw_number"), "101");
    EXPECT_EQ(button.at("x"), "60");
    EXPECT_EQ(button.at("y"), "60");
    // Its number sits on it, centred, in white.
    const std::vector<drawn::Item> items = drawn::items(run);
    // Page 10 ends at level 100, so no level button shows 101 and the one match is the special
    // button's.
    const auto number = drawn::texts(items, "101");
    const auto picture = drawn::pictures(items, "s_level_special");
    ASSERT_EQ(number.size(), 1u);
    ASSERT_EQ(picture.size(), 1u);
    EXPECT_EQ(number[0].at("color"), "ffffff");
    EXPECT_EQ(number[0].at("halign"), "center");
    EXPECT_EQ(number[0].at("valign"), "middle");
    const drawn::Box box = drawn::area(picture[0]);
    EXPECT_EQ(number[0].x(), (box.x1 + box.x2) / 2);
    EXPECT_EQ(number[0].y(), (box.y1 + box.y2) / 2);
    EXPECT_TRUE(box.within(drawn::canvas));
}

// The first row lets go in F4, the screen's frame 3, long before the level buttons' guard opens in
// frame 15: the special button does not wait for it. The second row shows that the page does not
// matter either.
TEST(SpecialLevel, ATapWritesGameIniAndShowsTheBonusScreen) {
    struct Case {
        const char* name;
        std::string before;
    } cases[] = {
        {"at once", ""},
        {"after the guard, on page 4", frames(20) + to_page(4)},
    };
    for (const Case& c : cases) {
        TempDir data;
        GameRun run = run_game(
            leave_title() + c.before + tap(special_button) + frames(3) + "dump\ndraws\n", in(data));
        ASSERT_EQ(run.status, 0) << run.err;
        // One write in all, and it goes to game.ini, so juego.ini must not even come into being.
        EXPECT_EQ(run.with(" write ").size(), 1u) << c.name;
        EXPECT_EQ(run.with(" write game.ini what esp_level 101").size(), 1u) << c.name;
        EXPECT_EQ(run.count(" sound sou_button "), 0u) << c.name;
        EXPECT_EQ(run.with(" screen r_esp_level").size(), 1u) << c.name;
        EXPECT_FALSE(data.exists("juego.ini")) << c.name;
        EXPECT_TRUE(data.exists("game.ini")) << c.name;
        // The bonus screen: the scene, the typed farewell and the way back.
        EXPECT_EQ(run.objects("o_esp_scene").size(), 1u);
        EXPECT_EQ(run.object("o_prueba").at("x"), "300");
        EXPECT_EQ(run.object("o_prueba").at("y"), "550");
        EXPECT_EQ(run.object("o_goto_menu").at("x"), "300");
        EXPECT_EQ(run.object("o_goto_menu").at("y"), "900");
        EXPECT_GT(std::stoi(run.object("o_prueba").at("words")), 1) << "the farewell paragraph";
        EXPECT_EQ(run.count(" \"¡NIVEL ESPECIAL!\""), 1u) << c.name;
        const auto draws = run.draws();
        ASSERT_FALSE(draws.empty());
        // First, under everything, the bonus scene across the top of the canvas.
        const std::optional<drawn::Item> scene = drawn::read(draws[0]);
        ASSERT_TRUE(scene && scene->picture && scene->name == "s_esp") << draws[0];
        const drawn::Box box = drawn::area(*scene);
        EXPECT_TRUE(box.within(drawn::canvas)) << draws[0];
        EXPECT_EQ(box.x2 - box.x1, drawn::canvas.x2) << draws[0];
        EXPECT_LT(box.y1, 20) << draws[0];
        EXPECT_EQ(scene->at("alpha"), "1") << draws[0];
    }
}

TEST(SpecialLevel, ThePressedFrameClearsOnAReleaseElsewhere) {
    // The first dump is F3 with the button held, the second F5 at the release. Sliding off before
    // letting go cancels the tap, so there is no write and no third screen.
    GameRun run = run_game(leave_title() + at("down", special_button) + "dump\n" +
                           at("move", empty_spot) + at("up", empty_spot) + "dump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.object("o_level_special", 3).at("frame"), "1");
    EXPECT_EQ(run.object("o_level_special").at("frame"), "0");
    EXPECT_EQ(run.count(" write "), 0u);
    EXPECT_EQ(run.count(" screen "), 2u);
}

TEST(SpecialLevel, TheBonusScreensMenuButtonLeadsBackToPageOne) {
    TempDir data;
    store_cleared(data, {23});
    GameRun run = run_game(leave_title() + to_page(5) + tap(special_button) + frames(20) +
                               tap(bonus_menu) + frames(2) + "dump\n",
                           in(data));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.with(" screen r_levels").size(), 2u) << run.out;
    EXPECT_EQ(run.global().at("level_page"), "1");
    EXPECT_EQ(shown_levels(run), page_levels(1));
    // Level 23 is entry 22. Its button is on page 3 and not shown here, so the flags have to tell
    // that it is still cleared.
    EXPECT_EQ(run.flags().at(22), "1");
    EXPECT_EQ(run.object("o_previous").at("alpha"), "0");
}
