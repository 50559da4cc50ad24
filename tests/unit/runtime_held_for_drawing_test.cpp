// What a renderer holds for drawing and how it is chosen: values kept while
// frames use them, a picture's part and density file, the measures of text
// made of line widths, and the font table read from its file.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "fixtures/tiny_game/tiny_game.h"
#include "runtime/font_table.h"
#include "runtime/frame_aged.h"
#include "runtime/line_measures.h"
#include "runtime/picture_part.h"

namespace {

TEST(FrameAged, KeepsWhatFramesUseAndSaysWhatAges) {
    rt::FrameAged<int, std::string> held;
    int made = 0;
    // The counter makes each value name the creation it came from, so a later "3" proves a value
    // was rebuilt and an unchanged "2" proves it was not.
    auto use = [&](int key) { return held.use(key, [&] { return std::to_string(++made); }); };
    EXPECT_EQ(use(1), "1");
    EXPECT_EQ(use(1), "1") << "made once";
    use(2);
    held.next_frame(false);
    use(1);
    EXPECT_TRUE(held.anything_aging([](const std::string&) { return true; })) << "2 went unused";
    // Key 1 was used in this frame, so with "2" ruled out by the predicate nothing is left that
    // ages.
    EXPECT_FALSE(held.anything_aging([](const std::string& v) { return v != "2"; }));
    // A frame drawn again, as at rest: what the last one used is used once more.
    held.next_frame(true);
    // The repeated frame counted as a use of key 1, so it is one frame old from here on. Had that
    // frame not carried the use over, its age below would be 2.
    held.next_frame(false);
    held.mark(2);  // a mark only refreshes what is held
    held.mark(3);
    std::vector<std::pair<std::string, long>> seen;
    // The callback both records and decides: returning true drops the value, so key 1 at age 1
    // goes and the freshly marked key 2 at age 0 stays. Key 3 must not show up, since marking
    // creates nothing.
    held.drop_if([&](const std::string& v, long unused_for) {
        seen.emplace_back(v, unused_for);
        return unused_for > 0;
    });
    // Sorted so that the check does not depend on the order in which the held values are visited.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, long>>{{"1", 1}, {"2", 0}}));
    EXPECT_EQ(use(1), "3") << "dropped, so made anew";
    EXPECT_EQ(use(2), "2");
}

TEST(PicturePart, ASmallFrameZeroIsItsThumbnailAndAStripHeldApartIsHeldAFrameAtATime) {
    rt::Picture level;
    level.file = "pictures/s_7.png";
    level.thumb_file = "pictures/s_7_thumb.png";
    level.thumb_scale = 0.25;
    level.frames_apart = true;
    level.frames = 3;
    level.width = 600;
    level.height = 460;
    // Same strip, but with no thumbnail and not held apart, so even a small scale must select the
    // whole file.
    rt::Picture button = level;
    button.thumb_file.clear();
    button.frames_apart = false;
    struct Case {
        const rt::Picture* picture;
        int frame;
        double scale;
        // Either one of the named constants or, for a strip held apart, the number of the frame.
        int part;
        const char* file;
        rt::PicturePart::Pixels at_2x;
    };
    // The thumbnail serves frame 0 up to its own scale of 0.25, mirrored scales counting by their
    // size: -0.2 takes it, 0.3 does not, and frame 2 never does. At density 2 the thumbnail is 600
    // * 0.25 * 2 = 300 wide. In the whole strip frame 2 starts at 2 * 1200 = 2400, while a frame
    // held apart starts at 0.
    for (const Case& c : std::vector<Case>{
             {&level, 0, 0.25, rt::PicturePart::thumb, "pictures/s_7_thumb.png", {0, 0, 300, 230}},
             {&level, 0, -0.2, rt::PicturePart::thumb, "pictures/s_7_thumb.png", {0, 0, 300, 230}},
             {&level, 0, 0.3, 0, "pictures/s_7.png", {0, 0, 1200, 920}},
             {&level, 2, 0.1, 2, "pictures/s_7.png", {0, 0, 1200, 920}},
             {&button, 0, 0.1, rt::PicturePart::whole, "pictures/s_7.png", {0, 0, 1200, 920}},
             {&button, 2, 1, rt::PicturePart::whole, "pictures/s_7.png", {2400, 0, 1200, 920}},
         }) {
        rt::DrawPicture d;
        d.picture = c.picture;
        d.frame = c.frame;
        d.xscale = d.yscale = c.scale;
        const rt::PicturePart p = rt::PicturePart::drawn(d);
        SCOPED_TRACE(std::to_string(c.frame) + " at " + std::to_string(c.scale));
        EXPECT_EQ(p.part, c.part);
        EXPECT_EQ(p.file(), c.file);
        const auto at = p.frame_in_file(c.frame, 2);
        EXPECT_EQ(std::vector<int>({at.x, at.y, at.w, at.h}),
                  std::vector<int>({c.at_2x.x, c.at_2x.y, c.at_2x.w, c.at_2x.h}));
    }
    // The density mark goes before the extension; density 1 or a name without a dot leaves the
    // path as it is.
    EXPECT_EQ(rt::dense_file("pictures/s_7.png", 2), "pictures/s_7@2x.png");
    EXPECT_EQ(rt::dense_file("pictures/s_7.png", 1), "pictures/s_7.png");
    EXPECT_EQ(rt::dense_file("pictures/no_dot", 2), "pictures/no_dot");
}

// Each character one unit wide, counting how often a line is measured.
struct CharWidths : rt::LineMeasures {
    int measured = 0;
    double line_height(rt::Font) const override { return 10; }
    double measure_line(rt::Font font, std::string_view line) override {
        ++measured;
        // Font 0 gives one unit a character and font 1 two, so widths kept under the wrong font
        // would show.
        return double(line.size()) * (font.index + 1);
    }
};

// A "#" starts a new line: "abc#abcde#a" is as wide as its five-character middle line and three
// lines of 10 high.
TEST(LineMeasures, ATextMeasuresAsItsWidestLineEachMeasuredOnceAFont) {
    CharWidths m;
    EXPECT_EQ(m.text_width({0}, "abc#abcde#a"), 5);
    EXPECT_EQ(m.text_height({0}, "abc#abcde#a"), 30);
    EXPECT_EQ(m.text_height({0}, ""), 10);
    EXPECT_EQ(m.text_width({0}, ""), 0);
    EXPECT_EQ(m.text_width({1}, "abc"), 6) << "each font its own widths";
    // Taken after font 1 has been measured too; the texts below are new as wholes, but their lines
    // are already known for font 0.
    const int after_first = m.measured;
    EXPECT_EQ(m.text_width({0}, "abcde"), 5);
    EXPECT_EQ(m.text_width({0}, "a#abc"), 3);
    EXPECT_EQ(m.measured, after_first) << "every line was measured before";
}

TEST(FontTable, EachBrokenTableIsSaidWithItsLineAndTheOthersStillLoad) {
    const std::string good = "[f_big]\nfile = \"Big.otf\"\nsize = 30\n";
    struct Case {
        std::string toml;
        std::string error;  // empty: f_big loads
    };
    for (const Case& c : std::vector<Case>{
             {good, ""},
             {good + "[f_smal]\nfile = \"Big.otf\"\nsize = 3\n",
              "tiny/fonts/fonts.toml:4: no font is called \"f_smal\": the game's fonts are f_big, "
              "f_small"},
             {"[f_big]\nfile = \"Big.otf\"\nsize = 0\n",
              "tiny/fonts/fonts.toml:1: f_big needs file = \"Name.otf\" and size = a positive "
              "number"},
             {"[f_big]\nfile = \"../Big.otf\"\nsize = 3\n", "needs file = \"Name.otf\""},
             {"[f_big]\nfile = \"Gone.otf\"\nsize = 3\n", "tiny/fonts/Gone.otf: missing asset"},
             {"[f_big\n", "tiny/fonts/fonts.toml:1:"},
         }) {
        tiny::Files files;
        files.files["fonts/fonts.toml"] = c.toml + "[f_small]\nfile = \"Big.otf\"\nsize = 12\n";
        files.files["fonts/Big.otf"] = "";
        std::vector<std::string> errors;
        const auto table = rt::read_font_table(files, {"f_big", "f_small"}, errors);
        SCOPED_TRACE(c.toml);
        // The result has one slot for each requested name, in the order asked, even when a table
        // fails; the indexing below relies on that.
        ASSERT_EQ(table.size(), 2u);
        if (c.error.empty()) {
            EXPECT_TRUE(errors.empty()) << errors.front();
            ASSERT_TRUE(table[0] && table[1]);
            EXPECT_EQ(table[0]->file, "fonts/Big.otf");
            EXPECT_EQ(table[0]->size, 30);
            EXPECT_EQ(table[1]->size, 12);
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        // Matched as a part of the message, so a case can give just the position and leave out the
        // parser's own wording.
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
    tiny::Files none;
    std::vector<std::string> errors;
    EXPECT_EQ(rt::read_font_table(none, {"f_big"}, errors).size(), 1u);
    EXPECT_EQ(errors.size(), 1u) << "the missing file is said";
}

}  // namespace
