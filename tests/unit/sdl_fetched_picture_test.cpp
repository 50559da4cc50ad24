// A picture that is fetched while the game runs (the browser's level
// pictures): its place stays empty until it is here, the frame never waits,
// it is drawn once it arrived, and a failed fetch is asked again only when
// the picture is drawn anew after a while (once a showing, whatever frames of
// a strip it draws); once the canvas has let it go the
// file goes too, and comes again when it is next drawn.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "flow/canvas.h"
#include "runtime/asset_fetch.h"
#include "runtime/picture.h"
#include "sdl/asset_files.h"
#include "sdl/canvas.h"
#include "sdl/font_set.h"

namespace {

namespace fs = std::filesystem;

// Fetches from the build's assets into a folder of its own when told to.
class FakeFetch : public rt::AssetFetch {
  public:
    explicit FakeFetch(fs::path into) : into_(std::move(into)) {}
    bool fetchable(std::string_view path) const override { return path == "pictures/s_2.png"; }
    void fetch(std::string_view path) override {
        ++asked[std::string(path)];
        on_way_ = true;
    }
    bool coming(std::string_view) const override { return on_way_; }
    long arrivals() const override { return arrivals_; }
    void let_go(std::string_view path) override {
        ++let_go_of[std::string(path)];
        fs::remove(into_ / path);
    }

    void arrive() {
        fs::copy_file(fs::path(GAME_ASSETS_OUT) / "pictures/s_2.png", into_ / "pictures/s_2.png",
                      fs::copy_options::overwrite_existing);
        on_way_ = false;
        ++arrivals_;
    }
    void fail() { on_way_ = false; }

    std::map<std::string, int> asked;
    std::map<std::string, int> let_go_of;

  private:
    fs::path into_;
    bool on_way_ = false;
    long arrivals_ = 0;
};

class FetchedPictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0);
        IMG_Init(IMG_INIT_PNG);
        fs::remove_all(root);
        fs::create_directories(root / "pictures");
        files.fetch_with(&fetch);
        level.name = "s_2";
        level.file = "pictures/s_2.png";
        level.frames = 5;
        level.width = 600;
        level.height = 460;
        surface = SDL_CreateRGBSurfaceWithFormat(0, 600, 1024, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        canvas = std::make_unique<sdl::Canvas>(renderer, files, fonts, flow::canvas);
    }
    void TearDown() override {
        canvas.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        fs::remove_all(root);
    }
    rt::DrawList the_level() const {
        rt::DrawList list;
        rt::DrawPicture d;
        d.picture = &level;
        d.x = 0;
        d.y = 6;
        list.commands.emplace_back(d);
        return list;
    }
    void render(const rt::DrawList& list, int frames = 1) {
        for (int i = 0; i < frames; ++i) canvas->render(list, 300, 512);
    }
    Uint32 pixel(int x, int y) const {
        return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xffffff;
    }
    // The paper colour everywhere the level picture would be.
    bool empty_in_place() const {
        for (int y = 6; y < 466; y += 23)
            for (int x = 0; x < 600; x += 29)
                if (pixel(x, y) != 0xf6f1e7) return false;
        return true;
    }

    static fs::path fresh_root() {
        static int runs = 0;
        return fs::temp_directory_path() /
               ("tito-fetch-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
    }

    fs::path root = fresh_root();
    FakeFetch fetch{root};
    sdl::AssetFiles files{root.string()};
    sdl::FontSet fonts;
    rt::Picture level;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdl::Canvas> canvas;
};

TEST_F(FetchedPictureTest, ItsPlaceStaysEmptyUntilItArrivesThenItIsDrawn) {
    EXPECT_TRUE(files.exists(level.file));
    EXPECT_FALSE(files.here(level.file));

    render(the_level(), 10);
    EXPECT_EQ(fetch.asked[level.file], 1) << "asked once while it is on its way";
    EXPECT_TRUE(canvas->fetching());
    EXPECT_TRUE(empty_in_place());

    fetch.arrive();
    render(the_level());  // the same draw list: drawn again all the same
    EXPECT_FALSE(canvas->fetching());
    EXPECT_FALSE(empty_in_place());
    EXPECT_EQ(fetch.asked[level.file], 1);
}

TEST_F(FetchedPictureTest, AFailedFetchIsAskedAgainWhenThePictureIsNextShown) {
    render(the_level(), 3);
    fetch.fail();
    render(the_level(), 40);  // still shown: not asked again, nothing waits
    EXPECT_FALSE(canvas->fetching());
    EXPECT_EQ(fetch.asked[level.file], 1);
    EXPECT_TRUE(empty_in_place());
    render(rt::DrawList{}, 31);  // the level was left
    render(the_level());
    EXPECT_EQ(fetch.asked[level.file], 2);
    EXPECT_TRUE(canvas->fetching());
    fetch.arrive();
    render(the_level());
    EXPECT_FALSE(empty_in_place());
}

// A level's strip held a frame at a time: the last frame of a level draws the
// next level's strip at the frame answered, the next level's first at frame 0.
TEST_F(FetchedPictureTest, AShowingAsksOnceWhicheverFramesOfTheStripItDraws) {
    level.frames_apart = true;
    const auto at_frame = [&](int frame) {
        rt::DrawList list = the_level();
        std::get<rt::DrawPicture>(list.commands[0]).frame = frame;
        return list;
    };
    render(at_frame(4));
    render(at_frame(0), 3);  // while the first is on its way
    EXPECT_EQ(fetch.asked[level.file], 1);
    fetch.fail();
    render(at_frame(2), 10);  // after it failed, on the same showing
    EXPECT_EQ(fetch.asked[level.file], 1);
    EXPECT_FALSE(canvas->fetching());
    EXPECT_TRUE(empty_in_place());

    render(rt::DrawList{}, 31);
    render(at_frame(0));
    EXPECT_EQ(fetch.asked[level.file], 2) << "asked again on the next showing";
    fetch.arrive();
    render(at_frame(0));
    EXPECT_FALSE(empty_in_place());
}

TEST_F(FetchedPictureTest, TheFileIsLetGoWithThePictureAndFetchedAgainWhenNextDrawn) {
    render(the_level());
    fetch.arrive();
    render(the_level(), 40);  // on show: held
    EXPECT_EQ(fetch.let_go_of.count(level.file), 0u);
    render(rt::DrawList{}, 29);
    EXPECT_EQ(fetch.let_go_of.count(level.file), 0u) << "a picture that comes back soon stays";
    render(rt::DrawList{}, 3);
    EXPECT_EQ(fetch.let_go_of[level.file], 1);
    EXPECT_FALSE(files.here(level.file));
    render(rt::DrawList{}, 40);
    EXPECT_EQ(fetch.let_go_of[level.file], 1) << "let go once";

    render(the_level());
    EXPECT_EQ(fetch.asked[level.file], 2);
    EXPECT_TRUE(empty_in_place());
    fetch.arrive();
    render(the_level());
    EXPECT_FALSE(empty_in_place());
}

}  // namespace
