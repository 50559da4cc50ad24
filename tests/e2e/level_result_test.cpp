// The ready button opens the result panel; its buttons wake after five frames
// and lead to the menu, the next level or the same level again.
#include <gtest/gtest.h>

#include <optional>

#include "level_script.h"

using namespace level_e2e;

namespace {

// Each label is drawn once, over a button of its own: on top of it, centred
// inside it, and the buttons clear of each other.
::testing::AssertionResult labels_sit_on_their_buttons(const GameRun& run,
                                                       const std::vector<std::string>& labels) {
    // The items are relied on to be in drawing order, so a lower index means further down.
    const std::vector<drawn::Item> items = drawn::items(run);
    std::vector<drawn::Box> taken;
    for (const std::string& label : labels) {
        // The size of the list stands for "not found".
        size_t at = items.size();
        for (size_t i = 0; i < items.size(); ++i)
            if (!items[i].picture && items[i].text == label) at = i;
        if (at == items.size()) return ::testing::AssertionFailure() << label << " not drawn";
        const drawn::Item& text = items[at];
        if (text.at("halign") != "center" || text.at("valign") != "middle")
            return ::testing::AssertionFailure() << label << " not centred";
        std::optional<drawn::Box> button;
        // Only pictures drawn before the label are searched, as a later one would cover it. If
        // several buttons hold the label's point, the last one drawn, and so the topmost, is kept.
        for (size_t i = 0; i < at; ++i)
            if (items[i].picture && items[i].name == "s_button" &&
                drawn::area(items[i]).holds(text.x(), text.y()))
                button = drawn::area(items[i]);
        if (!button) return ::testing::AssertionFailure() << label << " is on no button under it";
        if (!button->within(drawn::canvas))
            return ::testing::AssertionFailure() << label << "'s button leaves the canvas";
        // Compared with the buttons of the earlier labels only, which covers each pair once. It
        // also fails two labels that share a button.
        for (const drawn::Box& other : taken)
            if (button->overlaps(other))
                return ::testing::AssertionFailure() << label << "'s button overlaps another";
        taken.push_back(*button);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

namespace {

// Opens `level`, answers `option`, waits for the ready button to rest and
// releases on it; returns the frame of that release.
long open_panel(Script& s, int level, int option, long delay = 20) {
    s.open_level(level);
    const long answered = s.answer(option);
    // The button appears `delay` frames after the answer and takes 22 more to come to rest, so the
    // wait is 42 frames by default. On iOS the caller has to pass 25.
    s.until(answered + delay + 22);
    s.tap(ready_x, ready_y);
    return s.frame;
}

std::string at(long frame, const std::string& rest) {
    return "F" + std::to_string(frame) + " " + rest;
}

}  // namespace

// Everything is read in the very frame of the release, so the panel has to be complete at once,
// with its buttons still asleep.
TEST(ResultPanel, ARightAnswerOffersMenuNextAndRepeatOverTheBackdrop) {
    Script s;
    const long released = open_panel(s, 7, answer_key().at(7));
    s.dump().draws();
    const GameRun r = run(s);

    EXPECT_EQ(since(r, released, " sound "),
              std::vector<std::string>{at(released, "sound sou_button once 0")});
    const Fields ready = r.object("o_ready");
    // The ready button is not destroyed but moved from x 600 to 750.
    EXPECT_EQ(ready.at("x"), "750");
    EXPECT_EQ(ready.at("alpha"), "0.6");
    const Fields veil = r.object("o_eff_ads");
    EXPECT_EQ(veil.at("x") + "," + veil.at("y") + " " + veil.at("xscale") + " " + veil.at("alpha"),
              "300,512 25 0.9");
    const struct {
        const char* kind;
        const char* x;
        const char* y;
    } buttons[] = {{"o_goto_menu", "150", "800"},
                   {"o_goto_nextlevel", "450", "800"},
                   {"o_goto_repeat", "425", "920"}};
    // timer0 at 5 is the full wait before a button wakes; alpha 0.3 and can_click 0 mark it as
    // asleep.
    for (const auto& b : buttons) {
        const Fields f = r.object(b.kind);
        EXPECT_EQ(f.at("x"), b.x) << b.kind;
        EXPECT_EQ(f.at("y"), b.y) << b.kind;
        EXPECT_EQ(f.at("alpha"), "0.3") << b.kind;
        EXPECT_EQ(f.at("can_click"), "0") << b.kind;
        EXPECT_EQ(f.at("timer0"), "5") << b.kind;
    }
    EXPECT_TRUE(r.objects("o_goto_retry").empty());

    // Drawn in this order: stamp, ready button, backdrop, then each button under its opaque label.
    const std::vector<std::string> d = r.draws();
    // Gives the place of the first draw line holding the part. The failure is raised here because
    // the -1 for a missing picture would pass as the smaller side of the comparisons below. The
    // space that closes each name keeps longer names from matching.
    const auto index = [&](const std::string& part) {
        for (size_t i = 0; i < d.size(); ++i)
            if (d[i].find(part) != std::string::npos) return long(i);
        ADD_FAILURE() << "not drawn: " << part;
        return -1L;
    };
    EXPECT_LT(index("picture s_correct "), index("picture s_ready "));
    EXPECT_LT(index("picture s_ready "), index("picture s_eff_ads "));
    EXPECT_LT(index("picture s_eff_ads "), index("picture s_button "));
    EXPECT_LT(index("picture s_button "), index("picture s_white "));
    EXPECT_TRUE(labels_sit_on_their_buttons(r, {"MENÚ", "¡SIGUIENTE!", "REPETIR"}));
}

TEST(ResultPanel, AWrongAnswerOffersMenuAndRetry) {
    Script s;
    // Taking the key modulo 4 and adding 1 always gives another valid option: 1 becomes 2, and 4
    // becomes 1.
    open_panel(s, 7, answer_key().at(7) % 4 + 1);
    s.dump().draws();
    const GameRun r = run(s);
    EXPECT_EQ(r.objects("o_goto_menu").size(), 1u);
    // Retry stands where the next-level button would be after a right answer.
    EXPECT_EQ(r.object("o_goto_retry").at("x"), "450");
    EXPECT_EQ(r.object("o_goto_retry").at("y"), "800");
    EXPECT_TRUE(r.objects("o_goto_nextlevel").empty());
    EXPECT_TRUE(r.objects("o_goto_repeat").empty());
    EXPECT_TRUE(labels_sit_on_their_buttons(r, {"MENÚ", "REINTENTAR"}));
    // The check above accepts a label anywhere inside its button; this one wants the same x.
    EXPECT_EQ(drawn::texts(drawn::items(r), "REINTENTAR").at(0).number("x"),
              std::stod(r.object("o_goto_retry").at("x")))
        << "on the retry button";
}

TEST(ResultPanel, TheButtonsIgnoreThePointerForFiveFramesAndOnlyTheReleaseCounts) {
    Script s;
    const long released = open_panel(s, 2, answer_key().at(2));
    // The tap is released in R+2 and must do nothing. The second press falls in R+4, the last
    // frame in which the button is asleep.
    s.tap(menu_x, menu_y).frames(1).down(menu_x, menu_y).dump();  // R+1..R+4: not live yet
    const long pressed_inert = s.frame;
    s.up(menu_x, menu_y);  // R+5: live, and the release acts
    const long acted = s.frame;
    const GameRun r = run(s);

    EXPECT_EQ(pressed_inert, released + 4);
    const Fields inert = r.object("o_goto_menu", pressed_inert);
    EXPECT_EQ(inert.at("alpha"), "0.3");
    EXPECT_EQ(inert.at("can_click"), "0");
    // Exactly one sound after the panel opened, in the frame of the last release, proves that the
    // early tap was ignored.
    EXPECT_TRUE(since(r, released + 1, " sound ").size() == 1u &&
                since(r, released + 1, " sound ")[0] == at(acted, "sound sou_button once 0"));
    EXPECT_TRUE(r.has(at(acted + 1, "screen r_levels")));
    EXPECT_TRUE(since(r, released, " write ").empty()) << "the menu writes nothing";
}

TEST(ResultPanel, APressOnALiveButtonReleasedElsewhereOnlyMarksIt) {
    Script s;
    const long released = open_panel(s, 2, answer_key().at(2));
    // Ten frames are well past the five the buttons need, so this press meets a live button.
    s.until(released + 10).down(repeat_x, repeat_y).dump();
    const long pressed = s.frame;
    s.move(300, 100).up(300, 100).frames(3).dump();
    const GameRun r = run(s);
    // Alpha 0.5 marks the press; once the pointer has left and been released, the button goes back
    // to 1 and can still be clicked.
    EXPECT_EQ(r.object("o_goto_repeat", pressed).at("alpha"), "0.5");
    EXPECT_EQ(r.object("o_goto_repeat").at("alpha"), "1");
    EXPECT_EQ(r.object("o_goto_repeat").at("can_click"), "1");
    EXPECT_TRUE(since(r, released + 1, " sound ").empty());
    // The text searched for also matches "screen r_levels", so two hits are the select screen and
    // the level; a third would mean that repeat had acted.
    EXPECT_EQ(r.count(" screen r_level"), 2u) << "only r_levels and r_level, once each";
}

TEST(ResultPanel, AtLevelOneHundredTheNextLevelButtonWakesOnlyOnIOS) {
    const struct {
        const char* platform;
        long delay;
        bool live;
    } cases[] = {{"other", 20, false}, {"android", 20, false}, {"ios", 25, true}};
    for (const auto& c : cases) {
        Script s;
        const long released = open_panel(s, 100, right_option(100), c.delay);
        // Thirty frames are far more than a button needs to wake, so one still asleep in this dump
        // is not merely late.
        s.frames(30).dump().tap(next_x, next_y).frames(2).dump();
        // Two frames ran after the release, and the tap itself took two, so `tapped - 2` is the
        // frame of the first dump, just before the press.
        const long tapped = s.frame - 2;
        const GameRun r = run(s, c.platform);
        SCOPED_TRACE(c.platform);
        const Fields next = r.object("o_goto_nextlevel", tapped - 2);
        EXPECT_EQ(next.at("can_click"), c.live ? "1" : "0");
        EXPECT_EQ(next.at("alpha"), c.live ? "1" : "0.3");
        // No timer is left running that could wake the button later.
        EXPECT_EQ(next.count("timer0"), 0u);
        EXPECT_EQ(r.object("o_goto_menu", tapped - 2).at("can_click"), "1");
        EXPECT_EQ(r.object("o_goto_repeat", tapped - 2).at("can_click"), "1");
        if (c.live) {
            // The stored level is held at 100 and does not become 101.
            EXPECT_TRUE(r.has(at(tapped, "write juego.ini what level 100")));
            EXPECT_TRUE(r.has(at(tapped + 1, "screen r_level")));
            EXPECT_EQ(r.global().at("level"), "100");
        } else {
            EXPECT_TRUE(since(r, released + 1, " write ").empty());
            EXPECT_TRUE(since(r, released + 1, " sound ").empty());
            EXPECT_TRUE(since(r, released + 1, " screen ").empty());
        }
    }
}

TEST(ResultPanel, TheNextLevelButtonStoresTheNextLevelAndOpensIt) {
    Script s;
    const long released = open_panel(s, 7, answer_key().at(7));
    s.frames(5).tap(next_x, next_y).frames(1).dump();
    // One frame follows the release so that the dump already shows the new level.
    const long tapped = s.frame - 1;
    const GameRun r = run(s);
    // This run is on the "other" platform, where a right answer opens nothing in the store, so the
    // button's write stands alone.
    EXPECT_EQ(since(r, released + 1, " write "),
              std::vector<std::string>{at(tapped, "write juego.ini what level 8")});
    EXPECT_TRUE(r.has(at(tapped + 1, "screen r_level")));
    EXPECT_EQ(r.global().at("level"), "8");
    EXPECT_EQ(r.global().at("option"), "0");
    EXPECT_EQ(r.texts().at("text"), level_records().at(8).at("text"));
    EXPECT_EQ(r.object("o_control_level").at("touched"), "0");
}

TEST(ResultPanel, RepeatAndRetryStartTheSameLevelAfreshWithoutAWrite) {
    const auto key = answer_key();
    const struct {
        const char* name;
        int option;
        double x, y;
    } cases[] = {{"repeat", key.at(3), repeat_x, repeat_y},
                 {"retry", key.at(3) % 4 + 1, next_x, next_y}};
    for (const auto& c : cases) {
        Script s;
        const long released = open_panel(s, 3, c.option);
        s.frames(5).tap(c.x, c.y).frames(1).dump();
        const long tapped = s.frame - 1;
        const GameRun r = run(s);
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(r.has(at(tapped, "sound sou_button once 0")));
        EXPECT_TRUE(r.has(at(tapped + 1, "screen r_level")));
        EXPECT_TRUE(since(r, released, " write ").empty());
        EXPECT_EQ(r.global().at("level"), "3");
        EXPECT_EQ(r.global().at("option"), "0");
        EXPECT_EQ(r.texts().at("text"), level_records().at(3).at("text"));
        // No stamp of the earlier answer is left on the restarted level.
        EXPECT_EQ(r.objects("o_correct").size(), 0u);
    }
}

TEST(ResultPanel, AReleaseOnTheRisingReadyButtonOpensThePanelAtOnce) {
    Script s;
    s.open_level(4);
    const long answered = s.answer(1);
    // On this platform the button appears 20 frames after the answer, so the release comes two
    // frames into its rise, at about y 1119.6 and far from rest.
    s.until(answered + 20).tap(590, 1000).dump();
    const long released = s.frame;
    s.frames(30).dump();
    const GameRun r = run(s);
    EXPECT_TRUE(r.has(at(released, "sound sou_button once 0")));
    EXPECT_EQ(r.objects("o_goto_menu", released).size(), 1u);
    const Fields rising = r.object("o_ready", released);
    // The button moves aside at once but goes on rising: it is still below the edge here and has
    // come to rest 30 frames later.
    EXPECT_EQ(rising.at("x"), "750");
    EXPECT_GT(std::stod(rising.at("y")), 1024);
    EXPECT_EQ(r.object("o_ready").at("y"), "1024");
    EXPECT_EQ(r.object("o_ready").at("x"), "750");
}
