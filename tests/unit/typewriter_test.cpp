// Word splitting and the typewriter's wrap, with a measure of 10 units a
// character (a text with "#" measures as its widest line).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "content/level_set.h"
#include "flow/game_state.h"
#include "flow/text_styles.h"
#include "level/level_kinds.h"
#include "level/typewriter.h"
#include "runtime/kind_registry.h"
#include "runtime/runtime.h"
#include "runtime/text_metrics.h"
#include "runtime/trace.h"
#include "runtime/tracing_services.h"
#include "runtime/utf8.h"
#include "sdl/asset_files.h"
#include "support/offline_services.h"

namespace {

using level::Words;

// Measures each "#"-separated line and keeps the widest: "uno#dos tres" has lines of 30 and 80, so
// it measures 80. At the last line find gives npos, and substr cuts the oversized length down to
// what is left. An empty text measures 0.
double fixed_width(std::string_view text) {
    double widest = 0;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('#', start);
        const std::string_view line = text.substr(start, end - start);
        widest = std::max(widest, 10.0 * double(rt::char_count(line)));
        if (end == std::string_view::npos) return widest;
        start = end + 1;
    }
}

// count is how many characters have been typed, where each word brings one space after it.
std::vector<std::string> lines(std::string_view text, double width, long count) {
    return level::typewriter_lines(level::string_to_words(text), width, count, fixed_width);
}

using Lines = std::vector<std::string>;

// Each space makes one cut, so n spaces give n + 1 words, some of them empty. That is why an empty
// text is one empty word and not an empty list.
TEST(StringToWords, CutsAtSpacesOnly) {
    const struct {
        std::string text;
        Words words;
    } cases[] = {
        {"", {""}},
        {"hola", {"hola"}},
        {"hola mundo", {"hola", "mundo"}},
        {"a  b", {"a", "", "b"}},
        {" a", {"", "a"}},
        {"a ", {"a", ""}},
        {" ", {"", ""}},
        {"uno#dos tres", {"uno#dos", "tres"}},
        {"a\tb c\nd", {"a\tb", "c\nd"}},
        {"¿Qué haría Tito?", {"¿Qué", "haría", "Tito?"}},
    };
    for (const auto& c : cases) EXPECT_EQ(level::string_to_words(c.text), c.words) << c.text;
}

TEST(StringToWords, LengthsAreInCharacters) {
    EXPECT_EQ(rt::char_count("¿Qué€™…?"), 8u);
    // "¿" takes two bytes, so a count of 2 taken in bytes would show it alone, without the "Q".
    EXPECT_EQ(lines("¿Qué haría?", 1000, 2), Lines{"¿Q"});
}

TEST(Typewriter, TwoWordsOfFourAndFiveLettersFrameByFrame) {
    // The index is the count. The ten characters and the space after "mundo" are all out at 11, so
    // 12 shows the same line again.
    const char* shown[] = {"",           "h",           "ho",         "hol",      "hola",
                           "hola ",      "hola m",      "hola mu",    "hola mun", "hola mund",
                           "hola mundo", "hola mundo ", "hola mundo "};
    for (long count = 0; count <= 12; ++count)
        EXPECT_EQ(lines("hola mundo", 1000, count), Lines{shown[count]}) << "count " << count;
}

TEST(Typewriter, WrapCases) {
    // The wrap rule these rows pin down: a word is measured with the line before it and its own
    // trailing space, and it stays only if the result is less than width. "abcd efgh " is 10
    // characters, or 100 units, so it breaks at width 100 and fits at 101. The full word decides
    // this even while only part of it is typed, so no word jumps down a line in mid-typing.
    const struct {
        const char* what;
        std::string text;
        double width;
        long count;
        Lines lines;
    } cases[] = {
        {"count 0 takes no word", "hola mundo", 1000, 0, {""}},
        {"a negative count takes no word", "hola mundo", 1000, -3, {""}},
        {"the whole text and its trailing space", "hola mundo", 1000, 11, {"hola mundo "}},
        {"a count beyond the end changes nothing", "hola mundo", 1000, 500, {"hola mundo "}},
        {"a piece that makes the line exactly width goes down",
         "abcd efgh",
         100,
         99,
         {"abcd ", "efgh "}},
        {"one unit more and it stays", "abcd efgh", 101, 99, {"abcd efgh "}},
        {"a too-wide first word leaves line 0 empty",
         "abcdefghij kl",
         100,
         99,
         {"", "abcdefghij ", "kl "}},
        {"a too-wide word in the middle stands alone",
         "ab abcdefghij kl",
         100,
         99,
         {"ab ", "abcdefghij ", "kl "}},
        {"a word being typed stands where it will end", "abcd efgh", 100, 6, {"abcd ", "e"}},
        {"two spaces give an empty word of one space", "ab  cd", 1000, 4, {"ab  "}},
        {"a line can begin with that space", "abcd  ef", 60, 99, {"abcd ", " ef "}},
        {"a trailing space types one more space", "ab ", 1000, 99, {"ab  "}},
        {"an empty text types a single space", "", 1000, 99, {" "}},
        {"an empty text at count 0", "", 1000, 0, {""}},
        {"# is no break point and measures as its widest line",
         "uno#dos tres",
         100,
         99,
         {"uno#dos tres "}},
        {"the line holding # wraps by its widest line",
         "uno#dos tres",
         60,
         99,
         {"uno#dos ", "tres "}},
    };
    for (const auto& c : cases) EXPECT_EQ(lines(c.text, c.width, c.count), c.lines) << c.what;
}

TEST(Typewriter, AnEmptyWordListDrawsOneEmptyLine) {
    // Unlike an empty text, which is one empty word and types a space, an empty list types nothing
    // at any count.
    EXPECT_EQ(level::typewriter_lines({}, 500, 10, fixed_width), Lines{""});
}

TEST(Typewriter, PartlyTypedLinesAreTheWholeTextsLinesCutShort) {
    // The text gathers the awkward cases: a double space, a "#", accented letters, a trailing
    // space, and a word too wide for the 200-unit line.
    const std::string text =
        "Tito mira el tornillo, lo guarda en el bolsillo  y dice: ¡esto#sirve! "
        "Un supercalifragilísticoespialidoso remate final ";
    const Words words = level::string_to_words(text);
    const Lines whole = level::typewriter_lines(words, 200, 100000, fixed_width);
    std::string typed_all;
    for (const std::string& l : whole) typed_all += l;
    // Splits the typed text into UTF-8 characters. A byte whose top two bits are 10 continues the
    // character before it, so the two bytes of "í" make one entry. Valid text does not begin with
    // such a byte, so out.back() has an entry to add to.
    const Words chars = [&] {
        Words out;
        for (size_t i = 0; i < typed_all.size(); ++i)
            if ((static_cast<unsigned char>(typed_all[i]) & 0xC0) != 0x80)
                out.emplace_back(1, typed_all[i]);
            else
                out.back() += typed_all[i];
        return out;
    }();
    // Runs two counts past the end to show that typing stops there.
    for (long count = 0; count <= long(chars.size()) + 2; ++count) {
        const Lines part = level::typewriter_lines(words, 200, count, fixed_width);
        ASSERT_LE(part.size(), whole.size()) << "count " << count;
        std::string shown;
        for (size_t i = 0; i < part.size(); ++i) {
            // Each partial line must be a prefix of the final line in the same place. Together
            // with the comparison of the joined text below, this shows that lines fill in order
            // and are not wrapped anew while typing.
            EXPECT_EQ(whole[i].compare(0, part[i].size(), part[i]), 0)
                << "count " << count << " line " << i;
            shown += part[i];
        }
        std::string expected;
        for (long i = 0; i < std::min<long>(count, long(chars.size())); ++i) expected += chars[i];
        EXPECT_EQ(shown, expected) << "count " << count;
    }
}

TEST(Typewriter, OnlyTheWordsUpToTheCountAreMeasured) {
    std::vector<std::string> measured;
    const auto recording = [&](std::string_view s) {
        measured.emplace_back(s);
        return fixed_width(s);
    };
    // Count 5 is "hola" and its space exactly, so the next word is not begun and must not reach
    // the measure.
    level::typewriter_lines(level::string_to_words("hola mundo cruel"), 1000, 5, recording);
    for (const std::string& m : measured) EXPECT_EQ(m.find("mundo"), std::string::npos) << m;
}

// A fixed measure of 10 units a character and lines 30 high, for the drawing world.
struct FixedMetrics : rt::TextMetrics {
    double text_width(rt::Font, std::string_view text) override { return fixed_width(text); }
    double text_height(rt::Font, std::string_view text) override {
        return 30.0 * double(1 + std::count(text.begin(), text.end(), '#'));
    }
};

// runtime is declared last, so it is destroyed first, while the game state and metrics it was
// given still exist.
struct Drawing : ::testing::Test, OfflineServices {
    flow::GameState game;
    FixedMetrics fixed_metrics;
    std::unique_ptr<rt::Runtime> runtime;

    void SetUp() override {
        level::register_level_kinds(kinds);
        metrics = &fixed_metrics;
        runtime = std::make_unique<rt::Runtime>(services());
        runtime->attach_state(game);
    }
    // Returns copies in drawing order, so the result does not depend on the draw list staying
    // unchanged.
    std::vector<rt::DrawText> texts() const {
        std::vector<rt::DrawText> out;
        for (const auto& cmd : runtime->draw_list().commands)
            if (const auto* t = std::get_if<rt::DrawText>(&cmd)) out.push_back(*t);
        return out;
    }
};

TEST_F(Drawing, LinesStandOneAlphabetHeightApartInTheCallersStyle) {
    const rt::TextStyle style = flow::centred(flow::fonts::question);
    level::draw_text_typewriter(*runtime, level::string_to_words("abcdefghij kl mn"), 300, 550, 100,
                                99, style);
    const auto drawn = texts();
    ASSERT_EQ(drawn.size(), 3u);
    const char* expected[] = {"", "abcdefghij ", "kl mn "};
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].text, expected[i]);
        EXPECT_EQ(drawn[i].x, 300);
        EXPECT_EQ(drawn[i].y, 550 + 30.0 * double(i));
        EXPECT_EQ(drawn[i].style.font, flow::fonts::question);
        EXPECT_EQ(drawn[i].style.color, flow::colors::dark_grey);
        EXPECT_EQ(drawn[i].style.halign, rt::HAlign::center);
        EXPECT_EQ(drawn[i].style.valign, rt::VAlign::middle);
    }
}

TEST_F(Drawing, TheEpiloguePanelTypesTheEpilogueAtNineTenthsADrawPass) {
    content::LevelSet levels;
    std::vector<std::string> errors;
    const sdl::AssetFiles sources(std::string(GAME_SOURCE_DIR) + "/assets");
    levels.load(sources, "levels", errors);
    ASSERT_EQ(levels.epilogue().size() > 0, true);
    runtime->provide(levels);
    // The level set has to be provided before this, since the epilogue is in game.text as soon as
    // the object exists.
    runtime->create("o_prueba", 0, 0);
    EXPECT_EQ(game.text, levels.epilogue());
    EXPECT_EQ(rt::char_count(game.text), 347u);

    long shown = 0;
    for (int pass = 1; pass <= 30; ++pass) {
        runtime->frame({});
        shown = 0;
        for (const auto& t : texts()) shown += long(rt::char_count(t.text));
        // The division drops the fraction: pass 1 shows 0 characters, pass 2 shows 1, pass 10
        // shows 9 and pass 30 shows 27, the t=27 expected in the dump below.
        ASSERT_EQ(shown, long(pass) * 9 / 10) << "pass " << pass;
    }
    std::ostringstream dump;
    runtime->dump(dump);
    EXPECT_NE(dump.str().find("obj o_prueba"), std::string::npos);
    EXPECT_NE(dump.str().find(" words=67 width=500 t=27"), std::string::npos) << dump.str();
}

TEST(TypingCounter, WholePartIsExactWhereRepeatedAdditionFallsShort) {
    level::TypingCounter t(8);
    // Adding 0.8 ten times in doubles ends just under 8, and its whole part would be 7. The count
    // must be exactly 8.
    for (int i = 0; i < 10; ++i) t.step();
    EXPECT_EQ(t.count(), 8);
    EXPECT_EQ(t.value(), 8.0);
    t.step();
    EXPECT_EQ(t.value(), 8.8);
    t.restart();
    EXPECT_EQ(t.count(), 0);
}

}  // namespace
