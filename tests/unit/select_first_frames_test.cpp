// The level select screen's first frames, in an order of events that one pointer
// cannot make: a page turned before the buttons' own 2-frame timers fire.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "flow/game_state.h"
#include "game/game_kinds.h"
#include "game/tito_game.h"
#include "runtime/ini_storage.h"
#include "runtime/runtime.h"
#include "sdl/asset_files.h"
#include "select/next_arrow.h"
#include "support/offline_services.h"

namespace {

struct SelectFirstFrames : ::testing::Test, OfflineServices {
    flow::GameState game;
    rt::IniStorage store{"", nullptr, nullptr};
    std::unique_ptr<rt::Runtime> runtime;

    void SetUp() override {
        std::vector<std::string> errors;
        game::register_game_kinds(kinds);
        const sdl::AssetFiles sources(std::string(GAME_SOURCE_DIR) + "/assets");
        const sdl::AssetFiles built(GAME_ASSETS_OUT);
        ASSERT_TRUE(screens.load(sources, "screens.toml", kinds, errors));
        pictures.load(built, game::TitoGame().assets().optional_pictures, errors);
        storage = &store;
        runtime = std::make_unique<rt::Runtime>(services());
        runtime->attach_state(game);
    }

    // draw_number and locked of the ten level buttons, as the dump has them.
    std::vector<std::pair<int, int>> buttons() const {
        std::ostringstream out;
        runtime->dump(out);
        std::vector<std::pair<int, int>> got;
        static const std::regex button(R"(obj o_level .* draw_number=(\d+) locked=(\d))");
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (std::regex_search(line, m, button))
                got.emplace_back(std::stoi(m[1].str()), std::stoi(m[2].str()));
        }
        return got;
    }
};

TEST_F(SelectFirstFrames, AButtonShowsThePageItIsOnWhateverTheOrderOfItsFirstEvents) {
    runtime->start("r_levels");
    runtime->frame({});
    // A page turn in the first frame, before the buttons' timers: what a release on
    // the next arrow does.
    std::vector<selection::NextArrow*> arrows =
        static_cast<rt::World&>(*runtime).each<selection::NextArrow>();
    ASSERT_EQ(arrows.size(), 1u);
    arrows[0]->on_released(*runtime);
    ASSERT_EQ(game.level_page, 2);
    for (int f = 0; f < 3; ++f) runtime->frame({});
    const auto shown = buttons();
    ASSERT_EQ(shown.size(), 10u);
    for (int slot = 1; slot <= 10; ++slot) {
        EXPECT_EQ(shown[size_t(slot - 1)].first, 10 + slot) << "slot " << slot;
        EXPECT_EQ(shown[size_t(slot - 1)].second, 1) << "level " << 10 + slot << " is not open";
    }
}

}  // namespace
