/*
 * Gives the tests of a derived suite three ready objects through static pointers. Setup starts
 * SDL_ttf before it loads the fonts, and teardown deletes the objects before it shuts SDL_ttf
 * down.
 */
#pragma once
// The game's fonts and the Spanish dictionary, loaded once for a suite of lint
// tests, as tools/content_lint loads them.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "flow/text_styles.h"
#include "sdl/asset_files.h"
#include "sdl/font_set.h"
#include "speller.h"

namespace lint_test {

class LintFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(TTF_Init(), 0);
        assets_ = new sdl::AssetFiles(GAME_ASSETS_OUT);
        fonts_ = new sdl::FontSet;
        speller_ = new lint::Speller;
        std::vector<std::string> errors;
        // A failed assertion leaves setup at once, so the dictionary is not loaded after a font
        // failure.
        ASSERT_TRUE(fonts_->load(
            *assets_, {std::begin(flow::font_names), std::end(flow::font_names)}, errors))
            << errors.front();
        ASSERT_TRUE(speller_->load_dictionary("/usr/share/hunspell/es_ES.aff",
                                              "/usr/share/hunspell/es_ES.dic", errors));
    }
    // Deleting a null pointer does nothing, so this also works when setup stopped before it had
    // made all three.
    static void TearDownTestSuite() {
        delete speller_;
        delete fonts_;
        delete assets_;
        TTF_Quit();
    }

    inline static sdl::AssetFiles* assets_ = nullptr;
    inline static sdl::FontSet* fonts_ = nullptr;
    inline static lint::Speller* speller_ = nullptr;
};

}  // namespace lint_test
