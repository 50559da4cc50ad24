// The keys a player reaches for: Escape and a phone's back button go back one
// screen, a-d and 1-4 answer, Enter and Space press the ready button and then
// the result panel's lead button, F11 switches full screen.
#include <gtest/gtest.h>

#include "level_script.h"
#include "select_script.h"

using namespace level_e2e;

namespace {

std::string key(const std::string& name) {
    return "key " + name + "\n";
}

TEST(Keys, BackGoesBackOneScreenAndTheTitleLeavesTheGame) {
    for (const char* back : {"escape", "back"}) {
        SCOPED_TRACE(back);
        // Level screen -> level select -> title -> a tap: level select again -> leave.
        Script s;
        s.open_level(3);
        s.frames(20);
        s.text += key(back);  // frame level_frame(21) + 1
        s.frames(30);
        s.text += key(back) + "frames 5\n" + "tap 300 500\nframes 20\ndump\n" + key(back) +
                  key(back) + "frames 5\ndump\n";
        const GameRun r = run(s);
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<std::string> screens;
        for (const std::string& l : r.with(" screen "))
            screens.push_back(l.substr(l.find("screen")));
        EXPECT_EQ(screens,
                  (std::vector<std::string>{"screen title", "screen r_levels", "screen r_level",
                                            "screen r_levels", "screen title", "screen r_levels",
                                            "screen title"}))
            << r.out;
        EXPECT_EQ(r.count("sound sou_music0 loop 1"), 1u) << "the music plays on, started once";
        EXPECT_EQ(r.global().at("music"), "1");
        EXPECT_EQ(r.count(" quit"), 1u) << r.out;
        EXPECT_EQ(r.count(" global "), 1u) << "the script ends where the game is left";
    }
}

TEST(Keys, BackLeavesTheBonusScreenForTheLevelSelectScreen) {
    TempDir data;
    const GameRun r = run_game(leave_title(20) + select_script::tap(select_script::special_button) +
                                   "frames 10\n" + key("escape") + "frames 2\ndump\n",
                               select_script::in(data));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> screens = r.with(" screen ");
    ASSERT_GE(screens.size(), 2u);
    EXPECT_NE(screens[screens.size() - 2].find("screen r_esp_level"), std::string::npos) << r.out;
    EXPECT_NE(screens.back().find("screen r_levels"), std::string::npos) << r.out;
}

// Each key answers as a release in its band would, with the same guards: nothing
// before the 15th frame of the screen, nothing once an answer is taken.
TEST(Keys, LettersAndDigitsAnswerAsAReleaseInTheirOptionsBand) {
    const struct {
        const char* key;
        int option;
    } cases[] = {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Script by_key, by_tap;
        for (Script* s : {&by_key, &by_tap}) {
            s->open_level(2);
            s->until(s->level_frame(10));
            s->text += key(c.option == 1 ? "d" : "a");  // too early: frame 11
            ++s->frame;
            s->until(s->level_frame(13));
        }
        by_key.frames(1);
        by_key.text += key(c.key);  // frame 15
        ++by_key.frame;
        by_tap.tap(300, band_y[c.option]);  // released in frame 15
        for (Script* s : {&by_key, &by_tap}) {
            s->text += key(c.option == 1 ? "d" : "a");  // an answer is taken once
            ++s->frame;
            s->frames(3).dump();
        }
        const GameRun k = run(by_key), t = run(by_tap);
        EXPECT_EQ(k.global().at("option"), std::to_string(c.option)) << k.out;
        EXPECT_EQ(k.object("o_control_level").at("touched"), "1");
        EXPECT_EQ(k.count("sound sou_correcto"), t.count("sound sou_correcto"));
        EXPECT_EQ(k.count("sound sou_incorrecto") + k.count("sound sou_correcto"), 1u) << k.out;
        EXPECT_EQ(k.global().at("correct"), t.global().at("correct"));
    }
}

// The answer through a key; then Enter (or Space) once the ready button shows,
// and again once the lead button is live.
struct EnterCase {
    const char* confirm;
    bool right;
};

TEST(Keys, EnterOrSpacePressesTheReadyButtonThenTheLeadButton) {
    const EnterCase cases[] = {{"return", true}, {"space", true}, {"return", false}};
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(std::string(c.confirm) +
                     (c.right ? " after a right answer" : " after a wrong one"));
        const int level = 4;
        const int right = right_option(level);
        const int chosen = c.right ? right : right % 4 + 1;
        Script s;
        s.open_level(level);
        s.until(s.level_frame(15));
        s.text += key(std::to_string(chosen));
        const long answered = ++s.frame;
        s.text += key(c.confirm);  // no ready button yet: nothing
        ++s.frame;
        s.until(answered + 20 + 22).dump();
        s.text += key(c.confirm);  // the ready button: the panel
        ++s.frame;
        s.dump();
        s.text += key(c.confirm);  // the lead button is not live yet: nothing
        ++s.frame;
        s.frames(6);
        s.text += key(c.confirm);  // now it acts
        ++s.frame;
        s.frames(2).dump();
        const GameRun r = run(s);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.objects("o_eff_ads", answered + 42).empty()) << r.out;
        EXPECT_EQ(r.objects("o_eff_ads", answered + 43).size(), 1u) << r.out;
        EXPECT_EQ(r.objects(c.right ? "o_goto_nextlevel" : "o_goto_retry", answered + 43).size(),
                  1u);
        EXPECT_EQ(r.count("sound sou_button"), 3u)
            << "the level button, the ready button and the lead button";
        size_t level_screens = 0;
        for (const std::string& l : r.with(" screen ")) level_screens += l.ends_with(" r_level");
        EXPECT_EQ(level_screens, 2u) << r.out;
        if (c.right) {
            EXPECT_TRUE(r.has("F" + std::to_string(answered + 51) + " write juego.ini what level " +
                              std::to_string(level + 1)))
                << r.out;
            EXPECT_EQ(r.global().at("level"), std::to_string(level + 1));
        } else {
            EXPECT_EQ(r.count(" write "), 1u) << "a retry writes nothing";
            EXPECT_EQ(r.global().at("level"), std::to_string(level));
        }
    }
}

TEST(Keys, F11SwitchesFullScreenAndChangesNothingInTheGame) {
    const GameRun plain = run_game("tap 300 500\nframes 3\ndump\n");
    const GameRun f11 = run_game("tap 300 500\nkey f11\nframes 1\nkey f11\ndump\n");
    ASSERT_EQ(f11.status, 0) << f11.err;
    EXPECT_TRUE(f11.has("F3 fullscreen on")) << f11.out;
    EXPECT_TRUE(f11.has("F5 fullscreen off")) << f11.out;
    EXPECT_EQ(f11.global(), plain.global());
    EXPECT_EQ(f11.count(" obj "), plain.count(" obj "));
}

TEST(Keys, AnUnknownKeyNameIsAScriptError) {
    for (const char* script : {"key\n", "key enter\n", "key a b\n", "key F11\n"}) {
        const GameRun r = run_game(script);
        EXPECT_EQ(r.status, 2) << script;
        EXPECT_NE(r.err.find("script:1: key takes one key name"), std::string::npos) << r.err;
        EXPECT_TRUE(r.lines.empty());
    }
}

}  // namespace
