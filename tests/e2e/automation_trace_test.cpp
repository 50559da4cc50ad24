// The trace keeps one event a line whatever a text holds.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "level_script.h"

using namespace level_e2e;

namespace {

// Level 1's question, as a level file may hold it: a newline, a tab and a bell in it.
constexpr const char* odd_question = "Tito va\nen\tel autobús\a.#¿Qué haría Tito?";

TEST(AutomationTrace, ATextWithANewlineOrAControlCharacterStaysOnItsLine) {
    GameCopy game;
    const std::string file = game.assets() + "/levels/block_01.toml";
    std::stringstream edited;
    {
        std::ifstream in(file);
        bool first = true;
        for (std::string line; std::getline(in, line);) {
            if (first && line.rfind("text = ", 0) == 0) {
                line = R"(text = "Tito va\nen\tel autobús\u0007.#¿Qué haría Tito?")";
                first = false;
            }
            edited << line << '\n';
        }
    }
    std::ofstream(file, std::ios::trunc) << edited.str();

    Script s;
    s.open_level(1);
    s.frames(2).dump().draws();
    const GameRun r = run(s, "other", game.binary());
    ASSERT_EQ(r.status, 0) << r.err;
    for (const std::string& line : r.lines)
        EXPECT_EQ(line.rfind('F', 0), 0u) << "a line that is not an event: \"" << line << "\"";
    const std::string escaped = R"("Tito va\nen\tel autobús\x07.#¿Qué haría Tito?")";
    EXPECT_EQ(r.count("texts text=" + escaped), 1u) << r.out;
    EXPECT_EQ(r.texts().at("text"), odd_question);
    size_t drawn = 0;
    for (const std::string& d : r.draws()) drawn += d.find(R"(\x07)") != std::string::npos;
    EXPECT_GE(drawn, 1u) << "the question's draw line";
}

}  // namespace
