// The verdict stamp judges the choice once, plays its sound, shrinks to its own
// size and, after a right answer on a phone, opens the next level in the store.
#include <gtest/gtest.h>

#include "level_script.h"

using namespace level_e2e;

// Steps of one half from 14.5 reach 1 in 27 frames, since 14.5 - 27 * 0.5 = 1. The rows therefore
// take both sides of the last step, 1.5 at F+26 and 1 at F+27, and a late frame, F+80, to show
// that the size stays there.
TEST(LevelVerdict, TheStampShrinksByHalvesToExactlyItsOwnSizeAfterTwentyEightUpdates) {
    Script s;
    s.open_level(1);
    const long answered = s.answer(4);
    s.dump();
    // The frames must ascend because the script only runs forward. Each one needs its own dump, as
    // the loop below reads the stamp's fields from it.
    for (long f : {answered + 1, answered + 26, answered + 27, answered + 80}) s.until(f).dump();
    const GameRun r = run(s);
    const struct {
        long frame;
        const char* size;
    } cases[] = {{answered, "14.5"},
                 {answered + 1, "14"},
                 {answered + 26, "1.5"},
                 {answered + 27, "1"},
                 {answered + 80, "1"}};
    // Fields are compared as the trace's text, so a whole size has to read "14" and not "14.0".
    for (const auto& c : cases) {
        const Fields stamp = r.object("o_correct", c.frame);
        EXPECT_EQ(stamp.at("size"), c.size) << "frame F+" << c.frame - answered;
        EXPECT_EQ(stamp.at("xscale"), c.size);
        EXPECT_EQ(stamp.at("yscale"), c.size);
        EXPECT_EQ(stamp.at("alpha"), "0.45");
        EXPECT_EQ(stamp.at("x"), "300");
        EXPECT_EQ(stamp.at("y"), "512");
    }
}

TEST(LevelVerdict, TheKeyJudgesAndOnlyARightAnswerOnAPhoneOpensTheNextLevel) {
    const auto key = answer_key();
    // Maps 1, 2, 3, 4 to 2, 3, 4, 1, so the result is a valid option that never equals the key.
    // The level must have a key, or at() throws.
    const auto wrong = [&](int level) { return key.at(level) % 4 + 1; };
    // The right option where the level has one, else any: every option is right.
    const auto right = [&](int level, int any) { return key.count(level) ? key.at(level) : any; };
    // A cleared flag goes to the level after the one played: level 1 writes section 2. The list
    // stays empty for a wrong answer, for "other", and for level 100, which has no level after it.
    // Level 10 is played with all four options, each of them right.
    const struct {
        const char* platform;
        int level, option;
        int correct;
        std::vector<std::string> cleared;  // the cleared flags written
    } cases[] = {
        {"android", 1, key.at(1), 1, {"write juego.ini 2 cleared 1"}},
        {"ios", 1, key.at(1), 1, {"write juego.ini 2 cleared 1"}},
        {"other", 1, key.at(1), 1, {}},
        {"android", 1, wrong(1), 0, {}},
        {"ios", 3, wrong(3), 0, {}},
        {"other", 3, wrong(3), 0, {}},
        {"android", 19, key.at(19), 1, {"write juego.ini 20 cleared 1"}},
        {"android", 10, 1, 1, {"write juego.ini 11 cleared 1"}},
        {"ios", 10, 2, 1, {"write juego.ini 11 cleared 1"}},
        {"android", 10, 3, 1, {"write juego.ini 11 cleared 1"}},
        {"other", 10, 4, 1, {}},
        {"android", 21, right(21, 3), 1, {"write juego.ini 22 cleared 1"}},
        {"android", 100, right(100, 2), 1, {}},
        {"ios", 100, right(100, 4), 1, {}},
    };
    for (const auto& c : cases) {
        Script s;
        s.open_level(c.level);
        const long answered = s.answer(c.option);
        // The draws and the dump belong to the answer's frame; the 40 frames after it give a
        // repeated sound or a late write time to show up in the trace.
        s.draws().dump().frames(40);
        const GameRun r = run(s, c.platform);
        SCOPED_TRACE(std::string(c.platform) + " level " + std::to_string(c.level) + " option " +
                     std::to_string(c.option));
        EXPECT_EQ(r.global(answered).at("correct"), std::to_string(c.correct));
        const std::string sound = c.correct ? "sou_correcto" : "sou_incorrecto";
        // Comparing the whole list also fails on a second sound or on the opposite one.
        EXPECT_EQ(since(r, answered, " sound sou_"),
                  std::vector<std::string>{"F" + std::to_string(answered) + " sound " + sound +
                                           " once 0"});
        const std::string stamp = c.correct ? "s_correct" : "s_incorrect";
        // It starts its zoom over the whole picture, about the canvas's centre.
        const auto drawn_stamp = drawn::pictures(drawn::items(r, answered), stamp);
        // Must stop the test here, as the lines below index the first element.
        ASSERT_EQ(drawn_stamp.size(), 1u);
        const drawn::Box box = drawn::area(drawn_stamp[0]);
        EXPECT_EQ((box.x1 + box.x2) / 2, drawn::canvas.x2 / 2) << "centred across";
        EXPECT_TRUE(box.holds(drawn::canvas.x2 / 2, drawn::canvas.y2 / 2));
        EXPECT_EQ(drawn_stamp[0].at("xscale"), "14.5");
        EXPECT_EQ(drawn_stamp[0].at("yscale"), "14.5");
        EXPECT_EQ(drawn_stamp[0].at("alpha"), "0.45");
        std::vector<std::string> written;
        // Cuts the leading frame number, so "F15 write juego.ini 2 cleared 1" matches its row
        // whatever the frame.
        for (const std::string& l : since(r, answered, " write "))
            written.push_back(l.substr(l.find(' ') + 1));
        EXPECT_EQ(written, c.cleared);
    }
}
