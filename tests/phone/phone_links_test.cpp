// The phones' links as the game sees them: the browser gets the address, the
// share sheet the text and where the share button is in the window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "phone/phone_links.h"

namespace {

// Filled by the functions that links() builds. Each share adds one entry to shared and one to
// anchors, so equal indexes belong to the same call.
struct Calls {
    std::vector<std::string> opened, shared;
    std::vector<phone::WindowRect> anchors;
};

// The functions hold calls by reference, so it must outlive the PhoneLinks returned. The two flags
// are what the platform answers. The canvas mapping is made up: it halves everything and moves y
// down by 100, so a rectangle passed on unconverted, or with x and y swapped, shows up.
phone::PhoneLinks links(Calls& calls, bool browser_opens, bool sheet_shows) {
    return phone::PhoneLinks(
        [&calls, browser_opens](std::string_view address) {
            calls.opened.emplace_back(address);
            return browser_opens;
        },
        [&calls, sheet_shows](std::string_view text, const phone::WindowRect& from) {
            calls.shared.emplace_back(text);
            calls.anchors.push_back(from);
            return sheet_shows;
        },
        [](const rt::CanvasRect& r) {
            return phone::WindowRect{float(r.x1 / 2), float(r.y1 / 2 + 100),
                                     float((r.x2 - r.x1) / 2), float((r.y2 - r.y1) / 2)};
        });
}

const std::string address = "https://play.google.com/store/apps/details?id=com.titostudio.queharia";

TEST(PhoneLinks, TheSheetGetsTheTextAndTheButtonsPlaceInTheWindow) {
    for (const bool shows : {true, false}) {
        SCOPED_TRACE(shows ? "the sheet shows" : "the sheet cannot show");
        Calls calls;
        auto l = links(calls, true, shows);
        // The corners (400, 900) and (500, 1000) become x = 400 / 2 = 200, y = 900 / 2 + 100 =
        // 550, and a size of 100 / 2 = 50 each way. The offset must not enter the height.
        EXPECT_EQ(l.share(address, {400, 900, 500, 1000}),
                  shows ? rt::ShareResult::sheet : rt::ShareResult::failed);
        // An ASSERT, because anchors[0] is read next and does not exist if nothing was shared.
        ASSERT_EQ(calls.shared, std::vector<std::string>{address});
        EXPECT_FLOAT_EQ(calls.anchors[0].x, 200);
        EXPECT_FLOAT_EQ(calls.anchors[0].y, 550);
        EXPECT_FLOAT_EQ(calls.anchors[0].w, 50);
        EXPECT_FLOAT_EQ(calls.anchors[0].h, 50);
        // A sheet that cannot show is reported as failed; the browser is not tried in its place.
        EXPECT_TRUE(calls.opened.empty());
    }
}

TEST(PhoneLinks, TheBrowserGetsTheAddressEvenWhenItCannotOpen) {
    for (const bool opens : {true, false}) {
        Calls calls;
        auto l = links(calls, opens, true);
        l.open_url(address);
        // One entry whatever the browser answers: a failure leads to no second attempt and no
        // share.
        EXPECT_EQ(calls.opened, std::vector<std::string>{address});
        EXPECT_TRUE(calls.shared.empty());
    }
}

// The canvas (600 x 1024) shown at its logical size in windows of other shapes.
TEST(PhoneLinks, CanvasToWindowFollowsTheLetterbox) {
    // The dummy driver needs no display, and the hint has to be set before SDL_Init, which picks
    // the driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // The scale is the smaller of the two window-to-canvas ratios, and the space left is split
    // evenly. At 300 x 1024 it is 0.5: the canvas is 512 high, the bars are (1024 - 512) / 2 =
    // 256, and y = 200 * 0.5 + 256 = 356. At 1200 x 1024 it is 1: the bars are 300 wide and x =
    // 100 + 300 = 400.
    const struct {
        int width, height;
        phone::WindowRect expected;  // of the canvas rectangle (100, 200)-(200, 300)
    } cases[] = {
        {600, 1024, {100, 200, 100, 100}},   // the canvas's own size
        {300, 1024, {50, 356, 50, 50}},      // narrower: bars above and below
        {1200, 1024, {400, 200, 100, 100}},  // wider: bars left and right
        {1200, 2048, {200, 400, 200, 200}},  // twice the size
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        SDL_Window* window = SDL_CreateWindow("t", 0, 0, c.width, c.height, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        // This makes SDL work out the scale and the bars; without it canvas and window coordinates
        // would be the same.
        SDL_RenderSetLogicalSize(renderer, 600, 1024);
        const phone::WindowRect r = phone::canvas_to_window(renderer, {100, 200, 200, 300});
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.w, c.expected.w);
        EXPECT_FLOAT_EQ(r.h, c.expected.h);
        // The renderer draws into the window, so it goes first.
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
}

}  // namespace
