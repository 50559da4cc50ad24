// The level screen takes one answer by the height of a release, types the
// outcome and brings up the ready button.
#include <gtest/gtest.h>

#include <algorithm>

#include "level_script.h"

using namespace level_e2e;

// Draws and dumps are taken in the frame before the press, in the frame of the release and in each
// of the twelve frames after it, because the trace can only be asked about frames where the script
// requested them.
TEST(LevelAnswer, TheOutcomeIsTypedFourFifthsOfACharacterAFrameFromTheFrameAfterTheAnswer) {
    Script s;
    s.open_level(1).until(s.level_frame(19)).draws().dump();
    const long before = s.frame;
    // The level is already past its 14th frame, so answer() does not wait: it presses in the next
    // frame and releases in the one after, two frames after `before`.
    const long answered = s.answer(4);
    s.draws().dump();
    for (int k = 1; k <= 12; ++k) s.frames(1).draws().dump();
    const GameRun r = run(s);

    EXPECT_TRUE(shows_level_picture(r, before, "s_1", 0));
    // The question shows until the answer, centred between the picture and the options.
    const auto shown = drawn::items(r, before);
    const auto question = drawn::texts(shown, r.texts(before).at("text"));
    ASSERT_EQ(question.size(), 1u);
    EXPECT_EQ(question[0].name, "f_gd_q");
    EXPECT_EQ(question[0].at("halign"), "center");
    EXPECT_EQ(question[0].x(), drawn::canvas.x2 / 2);
    EXPECT_GT(question[0].y(), drawn::area(drawn::pictures(shown, "s_1").at(0)).y2);
    EXPECT_LT(question[0].y(), band_top[1]);
    for (int k = 1; k <= 4; ++k) {
        const auto option = drawn::texts(shown, r.texts(before).at("o" + std::to_string(k)));
        ASSERT_EQ(option.size(), 1u) << "option " << k;
        EXPECT_GT(option[0].y(), band_top[k]) << "option " << k << " inside its band";
        EXPECT_LT(option[0].y(), band_bottom[k]) << "option " << k << " inside its band";
    }
    // In the frame of the answer: no question, no options, frame 4 of the picture, nothing typed.
    for (const std::string& l : r.draws(answered)) {
        EXPECT_EQ(l.find(" f_gd_q "), std::string::npos) << l;
        EXPECT_EQ(l.find(" x=20 "), std::string::npos) << l;
    }
    EXPECT_TRUE(shows_level_picture(r, answered, "s_1", 4));
    EXPECT_EQ(corner_text(r, answered), "1") << "the level's number, in the corner";
    // Ten steps of 0.8 make exactly 8: the tenth frame after the answer shows 8 characters.
    const size_t typed[] = {0, 1, 2, 3, 4, 4, 5, 6, 7, 8, 8, 9, 10};
    const char* t[] = {"0.8", "1.6", "2.4", "3.2", "4",   "4.8", "5.6",
                       "6.4", "7.2", "8",   "8.8", "9.6", "10.4"};
    // The counter takes its first step in the frame of the answer, so t at F+k is 0.8 * (k + 1),
    // and the characters shown are its whole part. At F+4 t is 4 and four show; at F+5 it is 4.8
    // and there are still four.
    for (int k = 0; k <= 12; ++k) {
        EXPECT_EQ(typed_chars(r, answered + k), typed[k]) << "frame F+" << k;
        EXPECT_EQ(r.object("o_control_level", answered + k).at("t"), t[k]) << "frame F+" << k;
    }
    const Fields c = r.object("o_control_level");
    EXPECT_EQ(c.at("answer"), "1");
    EXPECT_EQ(c.at("touched"), "1");
    EXPECT_EQ(c.at("width"), "500");
    const std::string outcome = level_records().at(1).at("a4");
    // Words are counted as the spaces in the record plus one, which holds while single spaces part
    // the words.
    EXPECT_EQ(c.at("words"), std::to_string(std::count(outcome.begin(), outcome.end(), ' ') + 1));
    EXPECT_EQ(r.global().at("option"), "4");
}

// Draws every frame of the typing and holds each partial text against the finished one, so a word
// that starts on one line and jumps to the next as it grows is caught.
TEST(LevelAnswer, APartlyTypedOutcomeBreaksWhereTheWholeOutcomeBreaks) {
    // The longest outcome of the first levels, on the real fonts.
    const auto records = level_records();
    int level = 1, option = 1;
    size_t longest = 0;
    // The comparison is strict, so the first of several equally long outcomes is kept. Lengths are
    // in characters, not bytes, since the typing counts characters.
    for (const auto& [n, rec] : records)
        for (int k = 1; k <= 4; ++k)
            if (n <= 10 && chars(rec.at("a" + std::to_string(k))) > longest) {
                longest = chars(rec.at("a" + std::to_string(k)));
                level = n;
                option = k;
            }
    Script s;
    s.open_level(level);
    const long answered = s.answer(option);
    // At 0.8 characters a frame each character takes 5/4 of a frame. The four extra frames cover
    // the rounding down and the space typed after the last word: 100 characters give 129 frames,
    // and 101 are reached at F+126.
    const long frames = long(longest * 5 / 4) + 4;
    for (long k = 1; k <= frames; ++k) s.frames(1).draws();
    const GameRun r = run(s);

    const std::vector<std::string> whole = outcome_lines(r, answered + frames);
    // With fewer than three lines there would be hardly a break to compare.
    ASSERT_GE(whole.size(), 3u);
    std::string all;
    for (const std::string& l : whole) all += l;
    // The drawn lines keep the spaces they break at, so joining them gives back the record plus
    // one closing space.
    EXPECT_EQ(all, records.at(level).at("a" + std::to_string(option)) + " ");
    for (long k = 1; k < frames; ++k) {
        const std::vector<std::string> part = outcome_lines(r, answered + k);
        // This has to stop the test, because whole[i] below is indexed by the lines of the partial
        // text.
        ASSERT_LE(part.size(), whole.size()) << "frame F+" << k;
        for (size_t i = 0; i < part.size(); ++i)
            EXPECT_EQ(whole[i].compare(0, part[i].size(), part[i]), 0)
                << "frame F+" << k << " line " << i << ": \"" << part[i] << "\"";
    }
}

TEST(LevelAnswer, ReleasesOnTheBoundsOfTheBandsAndBetweenThemAnswerNothing) {
    Script s;
    s.open_level(2).until(s.level_frame(15));
    // The first eight heights are the bounds themselves, which belong to no band. Then come two
    // above the first band, three in the gaps between bands and two below the last.
    for (double y : {640.0, 760.0, 773.0, 838.0, 851.0, 916.0, 930.0, 995.0, 300.0, 639.0, 765.0,
                     845.0, 923.0, 996.0, 1023.0})
        s.tap(300, y);
    s.dump();
    const long checked = s.frame;
    // The control: y 787 lies in the second band, so the silence before it came from the heights
    // and not from a screen that takes no answers.
    s.tap(10, 787).dump();
    const GameRun r = run(s);

    const Fields before = r.object("o_control_level", checked);
    EXPECT_EQ(before.at("touched"), "0");
    EXPECT_EQ(before.at("answer"), "0");
    EXPECT_EQ(r.global(checked).at("option"), "0");
    EXPECT_TRUE(r.objects("o_correct", checked).empty());
    EXPECT_EQ(r.global().at("option"), "2") << "a later release in a band still answers";
}

TEST(LevelAnswer, EachBandHoldsEveryYJustInsideItsBoundsWhateverTheX) {
    const struct {
        double x, y;
        int option;
    } cases[] = {{300, 640.5, 1}, {0, 759.5, 1},   {599, 773.5, 2}, {300, 837.5, 2},
                 {1, 851.5, 3},   {300, 915.5, 3}, {598, 930.5, 4}, {300, 994.5, 4}};
    // A level takes one answer, so each case needs a run of its own.
    for (const auto& c : cases) {
        Script s;
        s.open_level(2).until(s.level_frame(15));
        s.tap(c.x, c.y).dump();
        const GameRun r = run(s);
        EXPECT_EQ(r.global().at("option"), std::to_string(c.option)) << "y " << c.y;
        // o_correct appears once for whichever option is taken, so here it stands for an accepted
        // answer and not for a right one.
        EXPECT_EQ(r.objects("o_correct").size(), 1u) << "y " << c.y;
    }
}

TEST(LevelAnswer, AnswersAreTakenFromTheFifteenthFrameAndEarlierOnesAreNotRemembered) {
    const struct {
        long release_in;  // frame of the level screen
        const char* option;
    } cases[] = {{2, "0"}, {14, "0"}, {15, "4"}, {16, "4"}};
    for (const auto& c : cases) {
        Script s;
        // A tap is a press in one frame and a release in the next, so stopping two frames short
        // puts the release in the wanted frame. For 15 the press falls in frame 14, which does not
        // spoil the answer. The 30 frames after it give a remembered early release time to show.
        s.open_level(3).until(s.level_frame(c.release_in - 2)).tap(300, 945).frames(30).dump();
        const GameRun r = run(s);
        EXPECT_EQ(r.global().at("option"), c.option) << "release in frame " << c.release_in;
    }
}

TEST(LevelAnswer, OnlyWhereThePointerIsReleasedCounts) {
    Script s;
    s.open_level(4).until(s.level_frame(20));
    // Pressed and moved inside the first band but released above it.
    s.down(300, 708).move(300, 650).up(300, 400).dump();
    const long inside_to_outside = s.frame;
    // Pressed outside, moved through the first band and released in the third, so option 3 is the
    // one expected.
    s.down(300, 300).move(300, 700).up(300, 866).dump();
    const GameRun r = run(s);
    EXPECT_EQ(r.global(inside_to_outside).at("option"), "0");
    EXPECT_EQ(r.global().at("option"), "3");
}

TEST(LevelAnswer, OnlyTheFirstAnswerCounts) {
    Script s;
    s.open_level(3);
    const long answered = s.answer(1);
    // The two taps take four frames and the wait 40 more, so the ready button, which rests 42
    // frames after the answer, is in place when it is tapped.
    s.tap(300, 866).tap(300, 945).frames(40).tap(ready_x, ready_y).frames(10);
    s.tap(300, 708).tap(menu_x, 600).frames(40).dump().draws();
    const GameRun r = run(s);
    EXPECT_EQ(r.global().at("option"), "1");
    EXPECT_EQ(r.objects("o_correct").size(), 1u);
    EXPECT_EQ(r.objects("o_ready").size(), 1u);
    // Both verdict sounds are added up, so a second answer would show whichever way it was judged.
    EXPECT_EQ(since(r, answered, " sound sou_correcto ").size() +
                  since(r, answered, " sound sou_incorrecto ").size(),
              1u);
    EXPECT_TRUE(shows_level_picture(r, s.frame, "s_3", 1));
    // The + 1 counts the step made in the frame of the answer itself.
    EXPECT_NEAR(std::stod(r.object("o_control_level").at("t")),
                0.8 * double(s.frame - answered + 1), 1e-9)
        << "the typing went on without a restart";
}

TEST(LevelAnswer, TheReadyButtonComesAfterTheDelayOfThePlatformAndRestsOnTheBottomEdge) {
    const struct {
        const char* platform;
        long delay;
    } cases[] = {{"other", 20}, {"android", 20}, {"ios", 25}};
    for (const auto& c : cases) {
        Script s;
        s.open_level(6);
        const long answered = s.answer(2);
        const long made = answered + c.delay;
        // The frames are in rising order because until() cannot go back; one already run would be
        // dumped at the wrong moment.
        for (long f : {made - 1, made, made + 20, made + 21, made + 22, made + 60})
            s.until(f).dump();
        const GameRun r = run(s, c.platform);
        SCOPED_TRACE(c.platform);
        EXPECT_EQ(r.object("o_control_level").at("time_to_ready"), std::to_string(c.delay));
        EXPECT_TRUE(r.objects("o_ready", made - 1).empty());
        const auto at = [&](long f) { return r.object("o_ready", f); };
        EXPECT_EQ(at(made).at("x"), "600");
        EXPECT_DOUBLE_EQ(std::stod(at(made).at("y")), 1024 + 98 - 0.4);
        EXPECT_EQ(at(made).at("vspeed"), "-0.4");
        EXPECT_EQ(at(made).at("alpha"), "0.6");
        // The speed grows by 0.4 a frame from a start at 1122: after 21 steps the button has risen
        // 0.4 * (1 + ... + 21) = 92.4, to 1029.6. The 22nd step is 8.8 and carries it past the
        // edge to 1020.8.
        EXPECT_NEAR(std::stod(at(made + 20).at("y")), 1029.6, 1e-9);
        EXPECT_NEAR(std::stod(at(made + 21).at("y")), 1020.8, 1e-9) << "3.2 above for one frame";
        EXPECT_EQ(at(made + 21).at("vspeed"), "-8.8");
        // The frame after the overshoot puts the button exactly on the edge, and the later frame
        // shows that it stays there.
        for (long f : {made + 22, made + 60}) {
            EXPECT_EQ(at(f).at("y"), "1024");
            EXPECT_EQ(at(f).at("vspeed"), "0");
            EXPECT_EQ(at(f).at("x"), "600");
        }
    }
}

TEST(LevelAnswer, TheStartFlashFadesOverFortyEightFramesAndTheAnswerFlashStartsAtOnce) {
    Script s;
    s.open_level(7);
    s.until(s.level_frame(1)).dump().until(s.level_frame(48)).dump();
    s.until(s.level_frame(49)).dump();
    s.until(s.level_frame(49)).tap(300, 708).draws();
    const GameRun r = run(s);
    EXPECT_EQ(r.object("o_eff_white", s.level_frame(1)).at("alpha"), "0.98");
    // The flash loses 0.02 a frame: 1 - 48 * 0.02 = 0.04. In the next frame the object is gone.
    EXPECT_EQ(r.object("o_eff_white", s.level_frame(48)).at("alpha"), "0.04");
    EXPECT_TRUE(r.objects("o_eff_white", s.level_frame(49)).empty());
    // A single white picture at the first step of the fade means that the flash of the answer is
    // already drawn in the frame of the release.
    const auto flash = drawn::pictures(drawn::items(r, s.frame), "s_white");
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_EQ(flash[0].at("alpha"), "0.98");
    // The canvas is asked whether it lies within the flash, not the other way round, so a flash
    // larger than the canvas passes too.
    EXPECT_TRUE(drawn::canvas.within(drawn::area(flash[0]))) << "the flash covers the canvas";
}
