// The share button hands the platform its own rectangle with the address, so
// a tablet's share sheet can point at it (an iPad's popover must point at
// something or the app ends).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "extras/link_settings.h"
#include "flow/game_state.h"
#include "game/game_kinds.h"
#include "game/tito_game.h"
#include "runtime/ini_storage.h"
#include "runtime/runtime.h"
#include "runtime/text_metrics.h"
#include "sdl/asset_files.h"
#include "support/offline_services.h"

namespace {

// Takes the platform's place and keeps what the button hands over. The text is copied into a
// string because a string_view may not outlive the call. Both vectors grow together, so the same
// index in each belongs to the same call.
struct RecordingLinks : rt::Links {
    std::vector<std::string> shared;
    std::vector<rt::CanvasRect> from;
    void open_url(std::string_view) override {}
    rt::ShareResult share(std::string_view text, const rt::CanvasRect& rect) override {
        shared.emplace_back(text);
        from.push_back(rect);
        return rt::ShareResult::sheet;
    }
};

// Fixed sizes keep the layout independent of real fonts. The width counts bytes, not letters:
// "más" is four bytes in UTF-8 and so 40 units wide.
struct TenUnitMetrics : rt::TextMetrics {
    double text_width(rt::Font, std::string_view text) override {
        return 10.0 * double(text.size());
    }
    double text_height(rt::Font, std::string_view) override { return 30; }
};

// The button's place is read from the runtime's dump and not written down here, so the screen's
// layout can change without breaking the test.
TEST(ShareButton, HandsTheSheetItsOwnRectangle) {
    OfflineServices offline(rt::PlatformKind::android);
    RecordingLinks links;
    TenUnitMetrics metrics;
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() /
        ("share_anchor_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // Without shuffling, the GoogleTest seed is 0 and the folder has the same name on each run, so
    // anything an interrupted run left is removed first.
    std::filesystem::remove_all(data);
    rt::IniStorage storage(data.string(), &offline.trace);
    offline.storage = &storage;
    offline.metrics = &metrics;
    std::vector<std::string> errors, warnings;
    game::register_game_kinds(offline.kinds);
    // Screens are read from the source tree, pictures from the build's output. The kinds are
    // registered before this because loading the screens takes them.
    const sdl::AssetFiles sources(std::string(GAME_SOURCE_DIR) + "/assets");
    const sdl::AssetFiles built(GAME_ASSETS_OUT);
    ASSERT_TRUE(offline.screens.load(sources, "screens.toml", offline.kinds, errors));
    offline.pictures.load(built, game::TitoGame().assets().optional_pictures, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    extras::LinkSettings settings;
    settings.load_text(
        "[links]\ngoogle_play_url = https://play.google.com/store/apps/"
        "details?id=com.titostudio.queharia\n",
        "settings.ini", warnings);
    rt::Services services = offline.services();
    // The recorder has to be in place before the runtime is built from these services.
    services.links = &links;
    rt::Runtime runtime(services);
    flow::GameState state;
    runtime.attach_state(state);
    runtime.provide(settings);
    runtime.start("r_levels");
    for (int i = 0; i < 20; ++i) runtime.frame({});

    std::ostringstream dump;
    runtime.dump(dump);
    const std::string text = dump.str();
    // The space after the name keeps a longer name that begins with o_share from matching. The
    // search for "bbox=" then starts here, so it skips the boxes of objects dumped earlier.
    const size_t line = text.find("obj o_share ");
    ASSERT_NE(line, std::string::npos) << text;
    const size_t bbox = text.find("bbox=", line);
    ASSERT_NE(bbox, std::string::npos);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_EQ(std::sscanf(text.c_str() + bbox, "bbox=%lf,%lf,%lf,%lf", &x1, &y1, &x2, &y2), 4);

    const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    // A tap is one frame pressed and one released, both at the button's centre.
    runtime.frame({true, cx, cy});
    runtime.frame({false, cx, cy});
    // Comparing the whole vector also proves that one tap shares exactly once, and stops the test
    // before from[0] is read from an empty vector.
    ASSERT_EQ(links.shared,
              std::vector<std::string>{
                  "https://play.google.com/store/apps/details?id=com.titostudio.queharia"});
    // EXPECT_DOUBLE_EQ allows a difference of only 4 units in the last place, so the dump must
    // print the coordinates with enough digits to read back.
    EXPECT_DOUBLE_EQ(links.from[0].x1, x1);
    EXPECT_DOUBLE_EQ(links.from[0].y1, y1);
    EXPECT_DOUBLE_EQ(links.from[0].x2, x2);
    EXPECT_DOUBLE_EQ(links.from[0].y2, y2);
    // Two empty rectangles would also compare equal; these two checks rule that out.
    EXPECT_GT(x2 - x1, 0);
    EXPECT_GT(y2 - y1, 0);
    std::filesystem::remove_all(data);
}

}  // namespace
