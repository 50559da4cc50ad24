// Text is measured in canvas units, whatever pixels the display has: a canvas
// drawing the game's texts 2 or 2.6 times larger leaves every measure, and so
// every line break of the typewriter, as it is at scale 1. The traces of the
// game at every scale rest on this.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "content/level_set.h"
#include "flow/canvas.h"
#include "flow/interface_texts.h"
#include "flow/text_styles.h"
#include "level/typewriter.h"
#include "sdl/asset_files.h"
#include "sdl/canvas.h"
#include "sdl/font_set.h"

namespace {

struct Shown {
    rt::Font font;
    std::string text;
};

// Every text the game draws, in the font it is drawn in: a level's question,
// options and outcomes (their iOS variants too) and the interface's words.
std::vector<std::vector<Shown>> texts_by_level(const content::LevelSet& levels) {
    std::vector<std::vector<Shown>> out;
    std::vector<Shown> interface;
    for (const flow::InterfaceText& t : flow::interface_texts)
        interface.push_back({t.font, std::string(t.text)});
    interface.push_back({flow::fonts::answer, levels.epilogue()});
    out.push_back(std::move(interface));
    for (const content::LevelRecord* rec : levels.records()) {
        std::vector<Shown> shown;
        for (content::Field f : content::all_fields)
            for (bool ios : {false, true}) {
                const content::FieldText& field = (*rec)[f];
                if (ios && !field.ios) continue;
                shown.push_back(
                    {f == content::Field::text ? flow::fonts::question : flow::fonts::answer,
                     field.for_ios(ios)});
            }
        out.push_back(std::move(shown));
    }
    return out;
}

class ScaledCanvas {
  public:
    ScaledCanvas(const sdl::AssetFiles& assets, double scale) {
        std::vector<std::string> errors;
        fonts.load(assets, {std::begin(flow::font_names), std::end(flow::font_names)}, errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        // As the headless game opens its canvas at a scale.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, int(std::lround(600 * scale)),
                                                  int(std::lround(1024 * scale)), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        EXPECT_NE(renderer_, nullptr) << SDL_GetError();
        if (renderer_ && scale != 1) SDL_RenderSetLogicalSize(renderer_, 600, 1024);
        if (renderer_)
            canvas = std::make_unique<sdl::Canvas>(renderer_, assets, fonts, flow::canvas);
    }
    ~ScaledCanvas() {
        canvas.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    ScaledCanvas(const ScaledCanvas&) = delete;
    ScaledCanvas& operator=(const ScaledCanvas&) = delete;

    sdl::FontSet fonts;
    std::unique_ptr<sdl::Canvas> canvas;

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// The lines the typewriter breaks a text into at the outcome's width, each
// with its width, and the text's height.
std::string measures(sdl::FontSet& fonts, const Shown& s) {
    std::ostringstream out;
    out << "font " << s.font.index << " height " << fonts.text_height(s.font, s.text);
    const level::Words words = level::string_to_words(s.text);
    for (const std::string& line :
         level::typewriter_lines(words, 500, long(s.text.size()) + 1,
                                 [&](std::string_view t) { return fonts.text_width(s.font, t); }))
        out << " | " << fonts.text_width(s.font, line) << " \"" << line << "\"";
    return out.str();
}

}  // namespace

TEST(TextScale, MeasuresAreTheSameAtEveryDrawingScale) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(TTF_Init(), 0);
    const sdl::AssetFiles assets{GAME_ASSETS_OUT};
    content::LevelSet levels;
    std::vector<std::string> errors;
    ASSERT_TRUE(levels.load(assets, "levels", errors)) << errors.front();
    const auto texts = texts_by_level(levels);
    ASSERT_GT(texts.size(), 1u);
    // Lays out what is drawn, so that each canvas's own fonts measure a text
    // first once they have drawn.
    sdl::FontSet layout;
    layout.load(assets, {std::begin(flow::font_names), std::end(flow::font_names)}, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();

    std::vector<std::string> at_one;
    for (const double scale : {1.0, 2.0, 2.6}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        ScaledCanvas c(assets, scale);
        ASSERT_NE(c.canvas, nullptr);
        std::vector<std::string> seen;
        for (const std::vector<Shown>& screen : texts) {
            // Drawn first, each text in lines as the level screen shows them, so
            // the fonts for the display's pixels are open while it is measured.
            rt::DrawList list;
            double y = 20;
            for (const Shown& s : screen)
                for (const std::string& line : level::typewriter_lines(
                         level::string_to_words(s.text), 500, long(s.text.size()) + 1,
                         [&](std::string_view t) { return layout.text_width(s.font, t); })) {
                    list.commands.emplace_back(
                        rt::DrawText{flow::centred(s.font), 300, std::fmod(y, 1000), line});
                    y += 30;
                }
            c.canvas->render(list, 600, 1024);
            for (const Shown& s : screen) seen.push_back(measures(c.fonts, s));
        }
        if (at_one.empty()) {
            at_one = seen;
            continue;
        }
        ASSERT_EQ(seen.size(), at_one.size());
        const auto diff = std::mismatch(seen.begin(), seen.end(), at_one.begin());
        EXPECT_TRUE(diff.first == seen.end())
            << "at scale 1: " << *diff.second << "\nhere: " << *diff.first;
    }
}
