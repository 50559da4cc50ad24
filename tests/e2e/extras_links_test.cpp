/*
 * Scripted runs of the game check what the extras buttons on the level select screen write to the
 * trace: the address handed on, the click, the fading of a pressed button, the captions and the
 * copied notice. A script starts with leave_title, adds pointer input at a Spot and asks for dumps
 * or draws, and the exit status is asserted before the trace is read. Frame numbers follow from
 * the script: the title tap takes frames 1 and 2, so after leave_title(1) the next input falls in
 * frame 4, and after leave_title(2) in frame 5. A dump or draws takes no frame of its own.
 */
#include <gtest/gtest.h>

#include "drawn.h"
#include "extras_layout.h"
#include "game_run.h"

namespace {

// The Spot serves twice: at() gives the point to tap, and kind finds the same button's object in
// the dump.
struct LinkCase {
    const char* platform;
    Spot button;
    // Held without its frame number; the test puts "F6 " in front before looking it up.
    std::string line;  // what the release hands on
};

}  // namespace

TEST(ExtrasLinks, AReleaseOnEachButtonClicksAndHandsOnItsAddress) {
    // The store address depends on the platform: ios takes the App Store one, the others Google
    // Play. There is no ios case for share, because that button does not exist there.
    const LinkCase cases[] = {
        {"other", facebook, "url \"" + test_facebook + "\""},
        {"other", twitter, "url \"" + test_twitter + "\""},
        {"other", rate, "url \"" + test_google_play + "\""},
        {"other", share, "share \"" + test_google_play + "\""},
        {"android", rate, "url \"" + test_google_play + "\""},
        {"android", share, "share \"" + test_google_play + "\""},
        {"ios", rate, "url \"" + test_app_store + "\""},
        {"ios", facebook, "url \"" + test_facebook + "\""},
    };
    TempDir dir;
    // One settings file serves all the cases, while each run gets a fresh data folder, so no case
    // inherits saved state from the one before.
    const std::string settings = write_test_settings(dir);
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " " + c.button.kind);
        // Released in frame 6, on r_levels since frame 2.
        GameRun run = run_game(leave_title(2) + "tap " + c.button.at() + "\ndump\n",
                               options(settings, c.platform));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(run.has("F6 " + c.line)) << run.out;
        // Counts url and share lines together, so a share that also opened the browser would give
        // 2 and fail.
        EXPECT_EQ(outbound(run), 1u);
        // Comparing the whole list proves both that there is a single click in the run and that it
        // comes with the release in frame 6, not with the press in frame 5.
        EXPECT_EQ(run.with("sou_button"), std::vector<std::string>{"F6 sound sou_button once 0"});
        EXPECT_EQ(run.object(c.button.kind).at("alpha"), "1");
        EXPECT_TRUE(run.err.empty()) << run.err;
    }
}

// The music button is included here because it fades too, to 0.5 rather than 0.6. The dump in
// frame 4 catches the faded state and the one in frame 6 the restored state.
TEST(ExtrasLinks, APressReleasedOutsideOnlySetsTheAlphaBack) {
    const struct {
        Spot button;
        const char* pressed_alpha;
    } cases[] = {
        {music, "0.5"}, {rate, "0.6"}, {share, "0.6"}, {facebook, "0.6"}, {twitter, "0.6"}};
    TempDir dir;
    const std::string settings = write_test_settings(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button.kind);
        // Pressed in frame 4, dragged off in 5, released in 6.
        GameRun run = run_game(leave_title(1) + "down " + c.button.at() + "\ndump\nmove " +
                                   nowhere.at() + "\nup " + nowhere.at() + "\ndump\n",
                               options(settings));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.object(c.button.kind, 4).at("alpha"), c.pressed_alpha);
        const Fields after = run.object(c.button.kind, 6);
        EXPECT_EQ(after.at("alpha"), "1");
        EXPECT_EQ(after.at("frame"), "0");
        EXPECT_EQ(run.count("sou_button"), 0u);
        // This and the music global below cover the music button: a cancelled press must neither
        // stop the music nor change the setting.
        EXPECT_EQ(run.count(" stop "), 0u);
        EXPECT_EQ(outbound(run), 0u);
        EXPECT_EQ(run.global().at("music"), "1");
    }
}

// The place of the release decides, not that of the press: down in frame 4 on empty ground, moved
// onto the button in 5, up in 6.
TEST(ExtrasLinks, AReleaseOnAButtonActsWhenThePressBeganElsewhere) {
    TempDir dir;
    GameRun run = run_game(leave_title(1) + "down " + nowhere.at() + "\nmove " + facebook.at() +
                               "\nup " + facebook.at() + "\ndump\n",
                           options(write_test_settings(dir)));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.has("F6 url \"" + test_facebook + "\"")) << run.out;
    EXPECT_EQ(run.object("o_facebook").at("alpha"), "1");
}

TEST(ExtrasLinks, RateAndShareCarryTheirCaptionsOverTheirPictures) {
    GameRun run = run_game(leave_title(1) + "draws\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<drawn::Item> items = drawn::items(run);
    const struct {
        const char* picture;
        const char* caption;
        Spot button;
    } cases[] = {
        {"s_rate", "¡VALÓRANOS!", rate},
        {"s_share", "COMPARTE", share},
    };
    for (const auto& c : cases) {
        // items.size() stands for "not found", so the two assertions after the search also keep
        // the indexing below within the vector.
        size_t picture = items.size(), caption = items.size();
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].picture && items[i].name == c.picture) picture = i;
            if (!items[i].picture && items[i].text == c.caption) caption = i;
        }
        ASSERT_LT(picture, items.size()) << c.picture;
        ASSERT_LT(caption, items.size()) << c.caption;
        // Neighbouring indexes mean that nothing is drawn between the two, so no other picture can
        // cover the caption before it appears.
        EXPECT_EQ(caption, picture + 1) << c.caption << " is drawn right after its picture";
        // Centred under the picture's middle, low on it, and inside the canvas.
        const drawn::Box box = drawn::area(items[picture]);
        const drawn::Item& text = items[caption];
        EXPECT_EQ(items[picture].x(), c.button.x) << c.picture;
        EXPECT_EQ(text.at("halign"), "center") << c.caption;
        // The middle comes from the picture's size, origin and scale, so this holds wherever the
        // origin lies; text.x() is the text's centre only because halign is center.
        EXPECT_EQ(text.x(), (box.x1 + box.x2) / 2) << c.caption;
        EXPECT_GT(text.y(), (box.y1 + box.y2) / 2) << c.caption;
        EXPECT_LT(text.y(), drawn::canvas.y2) << c.caption;
    }
}

// The first dump and draws show frame 3, before any input. The tap then lands where the button
// stands on other platforms, and must have no effect.
TEST(ExtrasLinks, OnIosThereIsNoShareButton) {
    TempDir dir;
    GameRun run = run_game(leave_title(1) + "dump\ndraws\ntap " + share.at() + "\ndump\n",
                           options(write_test_settings(dir), "ios"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.objects("o_share", 3).empty());
    EXPECT_TRUE(run.objects("o_share").empty());
    // Shows that the extras are present in this dump, so the missing share button is not just an
    // empty screen.
    EXPECT_FALSE(run.objects("o_rate").empty());
    for (const std::string& d : run.draws(3)) {
        EXPECT_EQ(d.find("s_share"), std::string::npos) << d;
        EXPECT_EQ(d.find("COMPARTE"), std::string::npos) << d;
    }
    EXPECT_EQ(run.count("sou_button"), 0u);
    EXPECT_EQ(outbound(run), 0u);
}

// The frames add up as 6 + 119 = 125, the last frame with the notice, and one more gives 126,
// where it must be gone. Both ends count: 6 to 125 is 120 frames.
TEST(ExtrasLinks, OnTheDesktopSharingShowsTheCopiedNoticeFor120Frames) {
    TempDir dir;
    const std::string settings = write_test_settings(dir);
    // Shared in frame 6; the notice is drawn in frames 6 to 125.
    GameRun run = run_game(leave_title(2) + "tap " + share.at() + "\ndump\ndraws\nframes 119\n" +
                               "dump\nframes 1\ndump\n",
                           options(settings));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(run.has("F6 share \"" + test_google_play + "\"")) << run.out;
    const Fields notice = run.object("o_notice", 6);
    EXPECT_EQ(notice.at("text"), "Enlace copiado");
    // The box is 320 wide and centred on the canvas: (140 + 460) / 2 = 300, half of 600.
    EXPECT_EQ(notice.at("bbox"), "140,927,460,997");
    const std::vector<std::string> draws = run.draws(6);
    // Guards the size() - 2 below, which would wrap around on a shorter list. The notice's picture
    // and text must be the last two draws, which puts them on top of the screen.
    ASSERT_GE(draws.size(), 2u);
    EXPECT_NE(draws[draws.size() - 2].find("picture s_notice"), std::string::npos);
    EXPECT_NE(draws.back().find("text f_gd_small"), std::string::npos);
    EXPECT_NE(draws.back().find("\"Enlace copiado\""), std::string::npos);
    EXPECT_EQ(run.objects("o_notice", 125).size(), 1u);
    EXPECT_TRUE(run.objects("o_notice", 126).empty());

    // A phone's share sheet needs no notice.
    GameRun phone =
        run_game(leave_title(2) + "tap " + share.at() + "\ndump\n", options(settings, "android"));
    ASSERT_EQ(phone.status, 0) << phone.err;
    EXPECT_EQ(phone.count(" share \""), 1u);
    EXPECT_TRUE(phone.objects("o_notice").empty());
}

TEST(ExtrasLinks, TheShippedSettingsOpenTheGamesOwnPages) {
    const struct {
        const char* platform;
        const char* line;
    } cases[] = {
        {"other", "url \"https://play.google.com/store/apps/details?id=com.titostudio.queharia\""},
        {"ios", "url \"https://apps.apple.com/es/app/"},
    };
    // No test settings are written here, so the test addresses play no part.
    for (const auto& c : cases) {
        GameRun run = run_game(leave_title(1) + "tap " + rate.at() + "\n", options("", c.platform));
        ASSERT_EQ(run.status, 0) << run.err;
        // count matches part of a line, which lets the ios case give just the start of its
        // address.
        EXPECT_EQ(run.count(c.line), 1u) << c.platform << "\n" << run.out;
        EXPECT_TRUE(run.err.empty()) << run.err;
    }
}
