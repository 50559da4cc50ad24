// The runtime runs a game it has never heard of: the tiny game of the
// fixtures, its screens read from its own files, its state and dump lines its own.
#include <gtest/gtest.h>

#include <sstream>

#include "fixtures/tiny_game/tiny_game.h"
#include "runtime/picture_catalog.h"
#include "runtime/runtime.h"
#include "runtime/screen_table.h"
#include "support/offline_services.h"

namespace {

// The services are members of the base class and the runtime gets pointers to them. Bases outlive
// members, and runtime is the last member, so it is destroyed before everything it points to.
struct TinyGame : ::testing::Test, OfflineServices {
    tiny::Game game;
    tiny::Files files;
    std::ostringstream trace_out;
    std::unique_ptr<rt::Runtime> runtime;

    // The order matters: pictures and kinds are filled in before the screens that name them are
    // loaded, the names are checked before a runtime exists, and the game is attached before the
    // first screen starts.
    void SetUp() override {
        files.files["screens.toml"] = tiny::screens_toml;
        rt::Picture box;
        box.name = "s_switch";
        box.width = 50;
        box.height = 50;
        pictures.add(box);
        game.register_kinds(kinds);
        std::vector<std::string> errors;
        // The text after << is evaluated just when the check fails, so front() is not called on an
        // empty list of errors.
        ASSERT_TRUE(screens.load(files, "screens.toml", kinds, errors)) << errors.front();
        ASSERT_TRUE(screens.check_names(game.assets().screens, errors)) << errors.front();
        trace.set_output(&trace_out);
        // services() leaves the game unset, so it is filled in here, before the runtime is built
        // from the struct.
        rt::Services s = services();
        s.game = &game;
        runtime = std::make_unique<rt::Runtime>(s);
        game.attach(*runtime);
        runtime->start(game.assets().first_screen);
    }
    // Shows the state after the latest frame; its lines begin with that frame's number, such as
    // F1.
    std::string dump() {
        std::ostringstream out;
        runtime->dump(out);
        return out.str();
    }
    std::string draws() {
        std::ostringstream out;
        runtime->dump_draws(out);
        return out.str();
    }
};

TEST_F(TinyGame, ItsScreensStateAndDumpLinesAreItsOwn) {
    // An idle frame with the pointer up. It is frame 1, so the press below is frame 2 and the
    // release frame 3, which is where the F3 lines come from.
    runtime->frame({});
    EXPECT_NE(dump().find("F1 tiny lit=0\n"), std::string::npos) << dump();
    EXPECT_NE(dump().find("F1 obj o_switch id=100001 x=100 y=100"), std::string::npos);

    // The switch stands at (100, 100) with a picture 50 wide and high, so (120, 120) hits it.
    runtime->frame({true, 120, 120});  // a press on the switch
    runtime->frame({false, 120, 120});
    EXPECT_EQ(runtime->current_screen(), "lit");
    EXPECT_EQ(game.state_.lit, 1);
    EXPECT_NE(trace_out.str().find("F3 screen lit"), std::string::npos) << trace_out.str();
    EXPECT_NE(dump().find("F3 tiny lit=1\n"), std::string::npos);
    EXPECT_NE(dump().find(" shone=1 brightness=3"), std::string::npos) << dump();
    EXPECT_NE(draws().find("F3 draw text f_label color=ffffff halign=center valign=middle x=300 "
                           "y=200 \"on 1\""),
              std::string::npos)
        << draws();

    // The screen is checked before the release: here the press alone is enough. The state outlasts
    // the change of screen, so lit is still 1 on the dark one.
    runtime->frame({true, 500, 900});  // a press anywhere puts the light out
    EXPECT_EQ(runtime->current_screen(), "dark");
    runtime->frame({false, 500, 900});
    EXPECT_EQ(game.state_.lit, 1);
}

TEST_F(TinyGame, AScreenItsCodeDoesNotKnowIsSaidAtItsLine) {
    // SetUp has already loaded the good text into screens; the replacement is read by the new
    // table below.
    files.files["screens.toml"] = "[[drak]]\nkind = \"o_switch\"\n";
    rt::ScreenTable misspelt;
    std::vector<std::string> errors;
    // Loading succeeds because a table's name is not compared with the game's screens until
    // check_names.
    ASSERT_TRUE(misspelt.load(files, "screens.toml", kinds, errors));
    EXPECT_FALSE(misspelt.check_names(game.assets().screens, errors));
    // The list is shared by both calls, so 3 is the total. The game's dark and lit are both absent
    // and drak is unknown to it; the unknown name is reported last.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0],
              "tiny/screens.toml:1: no screen \"dark\": the game opens it; place its "
              "objects under [[dark]]");
    EXPECT_EQ(errors[2],
              "tiny/screens.toml:1: no screen is called \"drak\": the game's screens "
              "are dark, lit");
}

}  // namespace
