// The content lint on the texts outside the levels: labels, headings, notices,
// the bonus screen and the words drawn into the screens' pictures.
#include <gtest/gtest.h>

#include "flow/text_styles.h"
#include "interface_lint.h"
#include "lint_fixture.h"

namespace {

// The helpers are static and reach the fonts and the speller through the base fixture's pointers,
// so they only work once SetUpTestSuite has run.
class InterfaceLint : public lint_test::LintFixture {
  protected:
    // This hides the base's function of the same name, and googletest then calls only this one, so
    // the base must be called by hand. It has to come first, because the next step goes through
    // speller_; a fatal failure in it returns at once instead of going on.
    static void SetUpTestSuite() {
        ASSERT_NO_FATAL_FAILURE(LintFixture::SetUpTestSuite());
        std::vector<std::string> errors;
        speller_->load_words(std::string(GAME_SOURCE_DIR) + "/assets/levels/words.txt", errors);
    }
    static std::vector<std::string> check(const std::string& text,
                                          std::optional<rt::Font> font = flow::fonts::question) {
        return lint::check_interface_texts({{"labels.h", 7, "o_label", text, font}}, *fonts_,
                                           *speller_);
    }
    // Each problem starts with a line break, so the list can be streamed straight after the text
    // it belongs to.
    static std::string all(const std::vector<std::string>& problems) {
        std::string out;
        for (const std::string& p : problems) out += "\n  " + p;
        return out;
    }
};

TEST_F(InterfaceLint, SignsAreOpenedAndClosedAndWordsAreSpanish) {
    struct Case {
        std::string text;
        std::string problem;  // empty: none
    } cases[] = {
        {"¡SIGUIENTE!", ""},
        {"¡VALÓRANOS!", ""},
        {"REINTENTAR", ""},
        {"¿Qué haría Tito? Toca para empezar", ""},
        {"1,20 € los 2", ""},
        {"SIGUIENTE!", "labels.h:7: o_label \"SIGUIENTE!\": \"!\" without its opening \"¡\""},
        {"VALÓRANOS!", "\"!\" without its opening \"¡\""},
        {"Qué haría Tito?", "\"?\" without its opening \"¿\""},
        {"¿Qué haría Tito", "\"¿\" is not closed by \"?\""},
        {"¡Bien?", "\"?\" without its opening \"¿\""},
        {"ELIGE NIBEL", "\"NIBEL\" is not Spanish the dictionary knows"},
        {"Enlaze copiado", "\"Enlaze\" is not Spanish"},
    };
    // A bad text must give exactly one problem, so one mistake may not set off a second rule:
    // "¡Bien?" is reported for its "?" alone. The expected text is only searched for, which lets a
    // row quote just the part that matters.
    for (const Case& c : cases) {
        const std::vector<std::string> problems = check(c.text);
        if (c.problem.empty()) {
            EXPECT_TRUE(problems.empty()) << c.text << all(problems);
        } else {
            ASSERT_EQ(problems.size(), 1u) << c.text << all(problems);
            EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        }
    }
}

TEST_F(InterfaceLint, ALetterTheFontLacksIsNamedButPicturesHaveNoFontToCheck) {
    // Only the last problem is looked at, so others may stand before the one about the glyph.
    const auto problems = check("MENÚ ☃", flow::fonts::big);
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.back().find("its font has no glyph for \"☃\""), std::string::npos)
        << all(problems);
    // Without a font the text may still have problems, just none that speaks of a glyph.
    for (const std::string& p : check("MENÚ ☃", std::nullopt))
        EXPECT_EQ(p.find("glyph"), std::string::npos) << p;
}

TEST_F(InterfaceLint, TheGamesOwnTextsPass) {
    const std::vector<lint::ShownText> texts = lint::interface_texts(GAME_SOURCE_DIR);
    // Gives "file:line" of the first text that matches exactly, or "missing", so one string tells
    // both whether and where a text was collected.
    auto find = [&](const std::string& text) {
        for (const lint::ShownText& t : texts)
            if (t.text == text) return t.file + ":" + std::to_string(t.line);
        return std::string("missing");
    };
    EXPECT_NE(find("¡SIGUIENTE!"), "missing");
    EXPECT_NE(find("¡VALÓRANOS!"), "missing");
    EXPECT_NE(find("¡NIVEL ESPECIAL!"), "missing");
    EXPECT_NE(find("Enlace copiado"), "missing");
    // rfind with position 0 can match only at the start, so the result is 0 just when the text
    // comes from s_title.svg; "missing" fails too.
    EXPECT_EQ(
        find("¿Qué haría Tito? Toca para empezar").rfind("assets/pictures/ui/s_title.svg:", 0), 0u);
    const auto problems = lint::check_interface_texts(texts, *fonts_, *speller_);
    EXPECT_TRUE(problems.empty()) << all(problems);
}

TEST_F(InterfaceLint, TheLevelNumberFitsItsCornerTag) {
    const std::string parts = std::string(GAME_SOURCE_DIR) + "/assets/pictures/parts/frame.svg";
    EXPECT_TRUE(lint::check_level_tag(parts, *fonts_).empty())
        << all(lint::check_level_tag(parts, *fonts_));

    const std::string fixtures = std::string(GAME_SOURCE_DIR) + "/tests/fixtures/pictures/";
    struct Case {
        const char* file;
        std::vector<std::string> problems;
    } cases[] = {
        {"tag_small.svg",
         {"tag_small.svg:3: level_tab: the level number reaches x=",
          "tag_small.svg:3: level_tab: the level number's baseline is at y="}},
        {"tag_adrift.svg", {"tag_adrift.svg:2: level_tab: the tag starts at 8,0"}},
        {"tag_missing.svg", {"tag_missing.svg:1: no level_tab"}},
    };
    // Problems are compared by position, so their order counts as well as their number. The
    // expected texts for tag_small.svg stop at "x=" and "y=", leaving the measured values open.
    for (const Case& c : cases) {
        const auto problems = lint::check_level_tag(fixtures + c.file, *fonts_);
        ASSERT_EQ(problems.size(), c.problems.size()) << c.file << all(problems);
        for (size_t i = 0; i < problems.size(); ++i)
            EXPECT_NE(problems[i].find(c.problems[i]), std::string::npos) << problems[i];
    }
}

}  // namespace
