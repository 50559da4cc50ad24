// The canvas keeps the picture textures it has drawn within a budget: a run
// through many levels (each a 3000 x 460 strip) must not hold them all, and a
// picture let go draws the same when it comes back.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "runtime/draw_list.h"
#include "runtime/picture_catalog.h"
#include "sdl/canvas.h"
#include "sdl/font_set.h"

namespace {

class CanvasPictures : public ::testing::Test {
  protected:
    void SetUp() override {
        // The dummy driver needs no display. The hint has to be set before SDL_Init, which picks
        // the driver.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        IMG_Init(IMG_INIT_PNG);
        std::vector<std::string> errors;
        ASSERT_TRUE(pictures_.load(GAME_ASSETS_OUT, errors)) << errors.front();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 600, 1024, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface_, nullptr);
        // The software renderer draws straight into surface_, so pixels() can read the result from
        // memory.
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
        canvas_ = std::make_unique<sdl::Canvas>(renderer_, GAME_ASSETS_OUT, fonts_);
    }
    void TearDown() override {
        // The order matters: textures belong to their renderer, so the canvas goes before it, and
        // the renderer goes before the surface it draws on. The null checks cover a setup that
        // stopped halfway.
        canvas_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        IMG_Quit();
        SDL_Quit();
    }

    // Draws frame 2 of level `level`'s picture and the title behind it.
    void draw_level(int level) {
        rt::DrawList list;
        rt::DrawPicture title;
        title.picture = pictures_.find("s_title");
        ASSERT_NE(title.picture, nullptr);
        list.commands.push_back(title);
        rt::DrawPicture scene;
        scene.picture = pictures_.find("s_" + std::to_string(level));
        ASSERT_NE(scene.picture, nullptr) << "s_" << level;
        scene.frame = 2;
        scene.y = 100;
        list.commands.push_back(scene);
        canvas_->render(list, 300, 512);
    }
    std::vector<unsigned char> pixels() const {
        const auto* p = static_cast<const unsigned char*>(surface_->pixels);
        // Copies the whole buffer, so a later drawing cannot change a result kept for comparison.
        return {p, p + size_t(surface_->pitch) * size_t(surface_->h)};
    }

    rt::PictureCatalog pictures_;
    sdl::FontSet fonts_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<sdl::Canvas> canvas_;
};

// At four bytes a pixel one strip takes 3000 * 460 * 4 = 5520000 bytes, so a hundred of them would
// need about 552 MB. The limit is checked after each level, not just at the end.
TEST_F(CanvasPictures, StayWithinTheBudgetOverEveryLevel) {
    size_t highest = 0;
    for (int level = 1; level <= 100; ++level) {
        draw_level(level);
        highest = std::max(highest, canvas_->picture_bytes());
        EXPECT_LE(canvas_->picture_bytes(), sdl::Canvas::picture_budget) << "after level " << level;
    }
    // Without this, a canvas that kept no textures or counted none would pass.
    EXPECT_GT(highest, sdl::Canvas::picture_budget / 2) << "the budget is never reached";
}

TEST_F(CanvasPictures, APictureLetGoDrawsTheSameAgain) {
    draw_level(1);
    const auto first = pixels();
    // Nineteen other strips are drawn in between to push level 1 out, so that drawing it again has
    // to bring it back.
    for (int level = 2; level <= 20; ++level) draw_level(level);
    draw_level(1);
    EXPECT_TRUE(first == pixels()) << "level 1 draws differently after it was let go";
}

}  // namespace
