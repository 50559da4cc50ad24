// The level screen on a stored level that no level button can store (0, 101,
// 2.5, ...): only a hand-edited progress file holds one, so the screen is
// started here directly, with the real screens, pictures and level content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/level_set.h"
#include "flow/game_state.h"
#include "game/game_kinds.h"
#include "game/tito_game.h"
#include "runtime/ini_storage.h"
#include "runtime/kind_registry.h"
#include "runtime/picture.h"
#include "runtime/picture_catalog.h"
#include "runtime/runtime.h"
#include "runtime/screen_table.h"
#include "runtime/text_metrics.h"
#include "runtime/trace.h"
#include "runtime/tracing_services.h"
#include "sdl/asset_files.h"
#include "support/offline_services.h"

namespace {

namespace fs = std::filesystem;

// Fixed sizes keep the layout independent of real fonts. Widths count bytes, so an accented letter
// in UTF-8 is 20 units wide.
struct TenUnitMetrics : rt::TextMetrics {
    double text_width(rt::Font, std::string_view text) override {
        return 10.0 * double(text.size());
    }
    double text_height(rt::Font, std::string_view) override { return 30; }
};

// OfflineServices supplies the registries, trace and service pointers that SetUp fills in. Members
// are destroyed in reverse order, so runtime must stay last: it goes before the storage, levels
// and game state it was given.
struct StoredLevel : ::testing::Test, OfflineServices {
    fs::path data =
        fs::temp_directory_path() /
        ("level_screen_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    StoredLevel() : OfflineServices(rt::PlatformKind::android) {}
    flow::GameState game;
    content::LevelSet levels;
    TenUnitMetrics ten_units;
    std::ostringstream trace_out;
    std::unique_ptr<rt::IniStorage> ini;
    std::unique_ptr<rt::Runtime> runtime;

    // The order matters: kinds are registered before the screens that are loaded with them, and
    // storage and metrics are set before services() hands them to the runtime.
    void SetUp() override {
        fs::remove_all(data);
        fs::create_directories(data);
        std::vector<std::string> errors;
        game::register_game_kinds(kinds);
        const sdl::AssetFiles sources(std::string(GAME_SOURCE_DIR) + "/assets");
        const sdl::AssetFiles built(GAME_ASSETS_OUT);
        ASSERT_TRUE(screens.load(sources, "screens.toml", kinds, errors));
        pictures.load(built, game::TitoGame().assets().optional_pictures, errors);
        levels.load(sources, "levels", errors);
        trace.set_output(&trace_out);
        ini = std::make_unique<rt::IniStorage>(data.string(), &trace);
        storage = ini.get();
        metrics = &ten_units;
        runtime = std::make_unique<rt::Runtime>(services());
        runtime->attach_state(game);
        runtime->provide(levels);
    }
    void TearDown() override { fs::remove_all(data); }

    // Lists picture names and texts in the order they are drawn, or just the picture names. A
    // command that is not a picture is taken to be text; with pictures_only off, std::get throws
    // if it is anything else.
    std::vector<std::string> drawn(bool pictures_only) const {
        std::vector<std::string> out;
        for (const auto& cmd : runtime->draw_list().commands) {
            if (const auto* p = std::get_if<rt::DrawPicture>(&cmd))
                out.push_back(p->picture->name);
            else if (!pictures_only)
                out.push_back(std::get<rt::DrawText>(cmd).text);
        }
        return out;
    }
};

TEST_F(StoredLevel, AStoredLevelWithoutARecordShowsThePlaceholdersAndItsOwnNumber) {
    // Without the built pictures the rows that have a record would fail for a reason that has
    // nothing to do with the screen.
    ASSERT_NE(pictures.find("s_3"), nullptr) << "the level pictures are built with the game";
    const struct {
        const char* stored;  // nullptr: no progress file
        const char* shown;
        bool has_record;
    } cases[] = {{"0", "0", false},   {"101", "101", false}, {"2.5", "2.5", false},
                 {"-4", "-4", false}, {"3", "3", true},      {nullptr, "1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "no file");
        // One runtime and one storage serve all the rows, so each start has to read the file anew.
        // Removing it first also clears what the last row's answer may have saved, and leaves the
        // nullptr row with no file, which opens level 1.
        fs::remove(data / "juego.ini");
        if (c.stored) std::ofstream(data / "juego.ini") << "[what]\nlevel=" << c.stored << "\n";
        runtime->start("r_level");
        for (int i = 0; i < 20; ++i) runtime->frame({});
        const std::vector<std::string> texts = drawn(false);
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.shown), texts.end());
        const std::string picture = std::string("s_") + c.shown;
        const std::vector<std::string> pics = drawn(true);
        // The level's own picture is drawn exactly when it has a record: "s_3" is expected,
        // "s_2.5" is not.
        EXPECT_EQ(std::find(pics.begin(), pics.end(), picture) != pics.end(), c.has_record);
        for (const std::string& p : pics) {
            if (p == picture) continue;
            // Any other picture with a digit in its name could belong to another level, for
            // instance s_2 shown for a stored 2.5.
            EXPECT_EQ(p.find_first_of("0123456789"), std::string::npos) << p;
        }
        if (!c.has_record) {
            EXPECT_EQ(game.text, "This level is not completed");
            EXPECT_EQ(game.options[3], "This would be option D");
        } else {
            EXPECT_EQ(game.text, levels.record(std::stod(c.shown))->fields[0].value);
        }

        // Drops the lines from opening the screen, so the search for "cleared" below sees only
        // what the answer wrote.
        trace_out.str("");
        // Press and release at one point, which has to lie on the second option: game.option is 2
        // afterwards. The idle frames that follow give the result time to appear.
        runtime->frame({true, 300, 787});
        runtime->frame({false, 300, 787});
        for (int i = 0; i < 12; ++i) runtime->frame({});
        EXPECT_EQ(game.option, 2);
        if (!c.has_record) {
            EXPECT_EQ(game.correct, 1) << "no key: every option is right";
            const std::vector<std::string> t = drawn(false);
            // The trailing space is part of the drawn text; the comparison is exact and fails
            // without it.
            EXPECT_NE(std::find(t.begin(), t.end(), "BlehBleh "), t.end());
            // On a phone a right answer writes the next level's flag, but only for levels 1..99.
            EXPECT_EQ(trace_out.str().find("cleared"), std::string::npos) << trace_out.str();
        }
    }
}

}  // namespace
