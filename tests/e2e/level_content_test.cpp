// Each level screen shows its own level's texts (the milder iOS ones on iOS),
// and a level without a record keeps the placeholders.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "level_script.h"

using namespace level_e2e;

// The walk depends on every step landing: a missed button would leave the run on an earlier level,
// which the check of the global level then tells apart from a wrong text.
TEST(LevelContent, LevelsOneToTwentyShowTheirOwnTextsAndTheIOSVariantsOnlyOnIOS) {
    const auto records = level_records();
    const auto key = answer_key();
    for (const char* platform : {"other", "android", "ios"}) {
        const bool ios = std::string(platform) == "ios";
        // The ready button comes five frames later on iOS, and the waits below have to follow it.
        const long delay = ios ? 25 : 20;
        // One run walks from level 1 to 20 by right answers and the next-level button.
        Script s;
        s.open_level(1);
        std::vector<long> shown;
        for (int level = 1; level <= 20; ++level) {
            s.frames(1).dump().draws();
            shown.push_back(s.frame);
            // The answer has to be right, because a wrong one puts the retry button where the
            // next-level button would be. A level without a key takes any option as right.
            const long answered = s.answer(key.count(level) ? key.at(level) : 1);
            // The ready button rests 22 frames after it appears, and the panel's buttons need five
            // frames before they react.
            s.until(answered + delay + 22).tap(ready_x, ready_y).frames(5).tap(next_x, next_y);
            // Set by hand since open_level() is not used for these levels; answer() counts its
            // wait from here.
            s.level_first = s.frame + 1;
        }
        const GameRun r = run(s, platform);
        SCOPED_TRACE(platform);
        for (int level = 1; level <= 20; ++level) {
            const long f = shown[size_t(level - 1)];
            const Record& rec = records.at(level);
            const Fields texts = r.texts(f);
            EXPECT_EQ(r.global(f).at("level"), std::to_string(level));
            for (const char* field : {"text", "o1", "o2", "o3", "o4", "a1", "a2", "a3", "a4"}) {
                const std::string variant = std::string(field) + "_ios";
                // A variant is expected only where the record has one, so on iOS a field without
                // it still shows the common text. Elsewhere the common text is expected even if a
                // variant exists.
                const std::string& want =
                    ios && rec.count(variant) ? rec.at(variant) : rec.at(field);
                EXPECT_EQ(texts.at(field), want) << "level " << level << " " << field;
            }
            EXPECT_EQ(corner_text(r, f), std::to_string(level)) << "level " << level;
        }
    }
}

TEST(LevelContent, ALevelWithoutARecordKeepsThePlaceholdersAndDrawsNoPicture) {
    // A game whose content stops at level 20, with no record, key or picture for 21.
    GameCopy game;
    // Blocks 1 to 4 stay.
    for (int block = 5; block <= 20; ++block) {
        char name[32];
        std::snprintf(name, sizeof name, "/levels/block_%02d.toml", block);
        std::filesystem::remove(game.assets() + name);
    }
    std::filesystem::remove(game.assets() + "/pictures/s_21.png");
    {
        // The whole file is read before it is opened for writing, which empties it.
        std::string kept;
        std::ifstream in(game.assets() + "/levels/answers.toml");
        for (std::string line; std::getline(in, line);) {
            int level = 0, option = 0;
            // Only lines that parse as a key above 20 are dropped; comments and blank lines are
            // kept.
            if (std::sscanf(line.c_str(), "%d = %d", &level, &option) == 2 && level > 20) continue;
            kept += line + "\n";
        }
        std::ofstream(game.assets() + "/levels/answers.toml") << kept;
    }
    Script s;
    s.open_level(21);
    s.frames(2).dump().draws();
    const long before = s.frame;
    const long answered = s.answer(2);
    // The outcome "BlehBleh" and its closing space are nine characters. Twelve frames after the
    // answer the counter stands at 13 * 0.8 = 10.4, so all of it is typed.
    s.dump().until(answered + 12).draws();
    const GameRun r = run(s, "android", game.binary());
    const Fields texts = r.texts(before);
    EXPECT_EQ(texts.at("text"), "This level is not completed");
    const char* options[] = {"This would be option A", "This would be option B",
                             "This would be option C", "This would be option D"};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(texts.at("o" + std::to_string(k + 1)), options[k]);
    EXPECT_EQ(texts.at("a1"), "Blabla");
    EXPECT_EQ(texts.at("a2"), "BlehBleh");
    EXPECT_EQ(texts.at("a3"), "Blerg Blerg");
    EXPECT_EQ(texts.at("a4"), "Blerg Blerg");
    // Looks both before the answer and after it, as the answer changes the picture's frame.
    for (long f : {before, s.frame})
        for (const std::string& l : r.draws(f))
            EXPECT_EQ(l.find("picture s_21 "), std::string::npos) << l;
    EXPECT_EQ(corner_text(r, before), "21");
    EXPECT_EQ(outcome_lines(r, s.frame), std::vector<std::string>{"BlehBleh "});
    EXPECT_EQ(r.global(answered).at("correct"), "1") << "no key: every option is right";
}
