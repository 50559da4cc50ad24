// The frame cycle's ordering rules, on a runtime with recording test objects.
#include <gtest/gtest.h>

#include <sstream>

#include "runtime/kind_registry.h"
#include "runtime/picture_catalog.h"
#include "runtime/runtime.h"
#include "runtime/screen_table.h"
#include "runtime/trace.h"
#include "runtime/tracing_services.h"
#include "support/offline_services.h"

namespace {

// The log that the test objects write to. It is global so that kinds defined inside a test can
// reach it too. The order of its entries is the order of the callbacks; tests clear it just before
// the frame they look at.
std::vector<std::string> events;

// Logs its callbacks as "tag event", so a test can check both who was called and when.
struct Probe : rt::Object {
    // Creation runs inside create(), before make() can set the tag, so it is logged as "p create"
    // whatever tag the object gets later.
    std::string tag = "p";
    void on_create(rt::World& w) override {
        // The picture gives the object the area that pointer events are tested against.
        picture = w.picture("s_box");
        events.push_back(tag + " create");
    }
    void on_timer(rt::World&, int slot) override {
        events.push_back(tag + " timer" + std::to_string(slot));
    }
    void on_update(rt::World&) override { events.push_back(tag + " update"); }
    void on_draw(rt::World& w) override {
        events.push_back(tag + " draw");
        // Overriding on_draw takes over the drawing, so without this call the probe would put
        // nothing in the draw list.
        w.draw_self(*this);
    }
    void on_pressed(rt::World&) override { events.push_back(tag + " pressed"); }
    void on_held(rt::World&) override { events.push_back(tag + " held"); }
    void on_released(rt::World&) override { events.push_back(tag + " released"); }
    void on_leave(rt::World&) override { events.push_back(tag + " leave"); }
    void on_down_anywhere(rt::World&) override { events.push_back(tag + " down_anywhere"); }
    void on_released_anywhere(rt::World&) override { events.push_back(tag + " released_anywhere"); }
    // Accepts one key and answers false for others. The number goes through Trace::number, so 3 is
    // logged as "setting 3".
    bool apply_setting(std::string_view key, double v) override {
        if (key != "slot") return false;
        events.push_back(tag + " setting " + rt::Trace::number(v));
        return true;
    }
};

// A game's state, of a kind the runtime has never seen.
struct ProbeState {
    // Starts at 1 so that a fresh state can be told from the 42 a test stores.
    double level = 1;
};

// A runtime on offline services, with one picture and one kind registered. The services are a base
// and the state is declared before the runtime, so both outlive it when the fixture is destroyed.
struct Fixture : ::testing::Test, OfflineServices {
    ProbeState game;
    std::ostringstream trace_out;
    std::unique_ptr<rt::Runtime> runtime;

    void SetUp() override {
        events.clear();
        trace.set_output(&trace_out);
        rt::Picture box;
        box.name = "s_box";
        // With the origin in the middle, a mirrored box covers the same area as a plain one.
        box.width = 100;
        box.height = 50;
        box.origin_x = 50;
        box.origin_y = 25;
        pictures.add(box);
        kinds.add<Probe>("o_probe");
        runtime = std::make_unique<rt::Runtime>(services());
        // The runtime works on the fixture's own object, so a test can change game directly and
        // read it back through state<ProbeState>().
        runtime->attach_state(game);
    }
    Probe& make(std::string tag, double x = 300, double y = 300) {
        // The cast holds because SetUp registered "o_probe" as Probe. The default position equals
        // the default pointer position of frame(), so a plain press lands on the object.
        auto& p = static_cast<Probe&>(runtime->create("o_probe", x, y));
        p.tag = std::move(tag);
        return p;
    }
    // Presses and releases come from the change of down between two calls: a click is frame(true),
    // then frame(false).
    void frame(bool down, double x = 300, double y = 300) { runtime->frame({down, x, y}); }
    bool saw(const std::string& e) const {
        return std::find(events.begin(), events.end(), e) != events.end();
    }
    // Gives the log's size for an event that is not there, so EXPECT_LT fails when the event that
    // should come first is missing.
    size_t index_of(const std::string& e) const {
        return size_t(std::find(events.begin(), events.end(), e) - events.begin());
    }
};

TEST_F(Fixture, TimersDueTogetherFireInSlotOrderWhateverTheOrderTheyWereSet) {
    Probe& p = make("a");
    // Set in the order 2, 0, 1 with the same count, so firing in the order of setting would show.
    p.set_timer(2, 3);
    p.set_timer(0, 3);
    p.set_timer(1, 3);
    events.clear();
    frame(false);
    frame(false);
    EXPECT_TRUE(events.end() == std::find_if(events.begin(), events.end(), [](auto& e) {
                    return e.find("timer") != std::string::npos;
                }));
    events.clear();
    frame(false);
    // At least three, since update and draw follow in the same frame. The timers must be the first
    // entries, ahead of those.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0], "a timer0");
    EXPECT_EQ(events[1], "a timer1");
    EXPECT_EQ(events[2], "a timer2");
}

TEST_F(Fixture, ATimerSetToNInFrameFFiresInFramePlusN) {
    Probe& p = make("a");
    for (int i = 0; i < 4; ++i) frame(false);  // frame 4
    p.set_timer(0, 20);
    long fired = -1;
    // The limit of 30 ends the loop if the timer is lost, and fired then stays -1. Set after frame
    // 4, a count of 20 runs out in frame 24.
    for (int i = 0; i < 30 && fired < 0; ++i) {
        events.clear();
        frame(false);
        if (saw("a timer0")) fired = runtime->frame_number();
    }
    EXPECT_EQ(fired, 24);
}

TEST_F(Fixture, ATimerSetWhileAScreenStartsFiresInThatScreensNthFrame) {
    struct Timed : rt::Object {
        void on_create(rt::World&) override { set_timer(1, 15); }
        void on_timer(rt::World& w, int) override {
            // The World handed to a callback is the Runtime itself, so the cast can reach the
            // frame number.
            events.push_back("fired " +
                             std::to_string(static_cast<rt::Runtime&>(w).frame_number()));
        }
    };
    kinds.add<Timed>("o_timed");
    screens.add({"r_timed", {{"o_timed", 0, 0, {}, 1}}});
    runtime->start("title");
    frame(false);
    frame(false);  // frame 2 asks for the switch
    runtime->switch_to("r_timed");
    // switch_to only asks; the new screen is built after this frame has run. Its timer is set
    // between frames 3 and 4, so 3 + 15 gives 18.
    frame(false);  // frame 3; r_timed starts before frame 4
    for (int i = 0; i < 20; ++i) frame(false);
    EXPECT_TRUE(saw("fired 18")) << "the screen's first frame is 4, so its 15th is 18";
}

TEST_F(Fixture, ATimerSetByATimerHandlerWaitsItsFullCount) {
    struct Chain : rt::Object {
        void on_timer(rt::World& w, int slot) override {
            events.push_back("t" + std::to_string(slot) + "@" +
                             std::to_string(static_cast<rt::Runtime&>(w).frame_number()));
            // Slot 1 is set while the timers are being run and comes after slot 0. If the same
            // pass counted it down as well, it would fire as "t1@1" and not "t1@2".
            if (slot == 0) set_timer(1, 1);
        }
    };
    kinds.add<Chain>("o_chain");
    runtime->create("o_chain", 0, 0).set_timer(0, 1);
    frame(false);
    frame(false);
    EXPECT_EQ(events, (std::vector<std::string>{"t0@1", "t1@2"}));
}

// One kind of event goes to all objects before the next kind starts: b, made second, gets its
// pressed before a gets down_anywhere. Held already runs in the frame of the press, and no longer
// in the frame of the release.
TEST_F(Fixture, PointerEventsRunInTheirOrderAndReleasedOnBeforeReleasedAnywhere) {
    make("a");
    make("b");
    events.clear();
    frame(true);
    EXPECT_LT(index_of("a pressed"), index_of("a held"));
    EXPECT_LT(index_of("b pressed"), index_of("a down_anywhere"));
    events.clear();
    frame(false);
    EXPECT_LT(index_of("b released"), index_of("a released_anywhere"));
    EXPECT_TRUE(saw("a released"));
    EXPECT_FALSE(saw("a held"));
}

TEST_F(Fixture, OnItFollowsThePicturesAreaAtOriginAndScaleIncludingAMirror) {
    Probe& p = make("a", 300, 300);  // 100 x 50 about its centre: 250..350, 275..325
    struct Case {
        double xscale, x, y;
        bool over;
    } cases[] = {{1, 250, 275, true},  {1, 349, 324, true},  {1, 350, 300, false},
                 {1, 249, 300, false}, {-1, 251, 300, true}, {-1, 349, 300, true},
                 {2, 201, 251, true},  {2, 399, 349, true},  {2, 401, 300, false}};
    for (const Case& c : cases) {
        p.xscale = c.xscale;
        // The vertical scale stays positive, so a row with -1 mirrors left to right only.
        p.yscale = std::abs(c.xscale);
        events.clear();
        frame(true, c.x, c.y);
        frame(false, c.x, c.y);
        EXPECT_EQ(saw("a released"), c.over)
            << "xscale " << c.xscale << " at " << c.x << "," << c.y;
    }
}

TEST_F(Fixture, LeavingTheAreaRunsLeaveOnceAndAnInvisibleObjectStillTakesEvents) {
    Probe& p = make("a");
    p.alpha = 0;
    frame(true, 300, 300);
    EXPECT_TRUE(saw("a pressed"));
    events.clear();
    // The pointer crosses the edge in this frame and just moves about outside in the next, so
    // leave must come from the crossing and not from being outside.
    frame(true, 500, 500);
    frame(true, 510, 500);
    EXPECT_EQ(std::count(events.begin(), events.end(), "a leave"), 1);
}

TEST_F(Fixture, ACreatedObjectRunsItsCreationAtOnceAndTakesPartInTheRestOfTheFrame) {
    struct Maker : rt::Object {
        void on_released_anywhere(rt::World& w) override {
            events.push_back("maker before");
            w.create("o_probe", 0, 0);
            events.push_back("maker after");
        }
    };
    kinds.add<Maker>("o_maker");
    runtime->create("o_maker", 0, 0);
    // A release needs a press in an earlier frame.
    frame(true);
    events.clear();
    frame(false);
    // Directly after "maker before" means on_create ran inside w.create(), before it returned. The
    // new object then gets the very event its maker is handling, so the pass over the objects must
    // cope with the list growing under it.
    EXPECT_EQ(index_of("p create"), index_of("maker before") + 1);
    EXPECT_LT(index_of("maker after"), index_of("p released_anywhere"));
    EXPECT_TRUE(saw("p update"));
    EXPECT_TRUE(saw("p draw"));
}

TEST_F(Fixture, LayoutSettingsAreAppliedAfterCreationAndASwitchToTheSameScreenStartsAfresh) {
    screens.add({"r_same", {{"o_probe", 1, 2, {{"slot", 3}}, 1}}});
    runtime->start("r_same");
    // No frame has run yet: start() builds the screen at once.
    EXPECT_EQ(events, (std::vector<std::string>{"p create", "p setting 3"}));
    const long first_id = runtime->objects().front()->id();
    game.level = 42;
    runtime->switch_to("r_same");
    // The switch is carried out at the end of frame 1, which is why the trace gives the new screen
    // as F2. The objects are new ones with new ids, while the game's state lives outside the
    // screen and keeps its 42.
    frame(false);
    ASSERT_EQ(runtime->objects().size(), 1u);
    EXPECT_NE(runtime->objects().front()->id(), first_id);
    EXPECT_EQ(runtime->state<ProbeState>().level, 42);
    EXPECT_NE(trace_out.str().find("F2 screen r_same"), std::string::npos);
}

TEST_F(Fixture, DrawPassGoesDeepestFirstThenCreationOrderAndMovementBeforeIt) {
    Probe& a = make("a");
    Probe& b = make("b");
    Probe& c = make("c");
    // b is deepest and goes first; a and c tie at 0 and go in the order they were made.
    a.depth = 0;
    b.depth = 10;
    c.depth = 0;
    c.vspeed = -4;
    events.clear();
    frame(false);
    EXPECT_LT(index_of("b draw"), index_of("a draw"));
    EXPECT_LT(index_of("a draw"), index_of("c draw"));
    const auto& cmds = runtime->draw_list().commands;
    ASSERT_EQ(cmds.size(), 3u);
    // The third command is c's. Its y is 300 - 4 = 296, so the speed was applied before the
    // drawing of the same frame.
    EXPECT_EQ(std::get<rt::DrawPicture>(cmds[2]).y, 296);
}

TEST_F(Fixture, ARemovedObjectTakesNoFurtherPartAndLeavesTheDump) {
    struct Quitter : rt::Object {
        // Removing itself during its own creation is the earliest moment an object can go, and
        // create() must cope with it.
        void on_create(rt::World& w) override { w.remove(*this); }
        void on_update(rt::World&) override { events.push_back("quitter update"); }
    };
    kinds.add<Quitter>("o_quitter");
    runtime->create("o_quitter", 0, 0);
    frame(false);
    EXPECT_FALSE(saw("quitter update"));
    std::ostringstream dump;
    runtime->dump(dump);
    EXPECT_EQ(dump.str().find("o_quitter"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(Fixture, CreatingAKindNobodyRegisteredGivesAnInertObjectNotACrash) {
    rt::Object& o = runtime->create("o_nobody", 5, 6);
    EXPECT_EQ(o.kind(), "o_nobody");
    EXPECT_EQ(o.x, 5);
    // A press and a release take the object, which has no picture, through the pointer, update and
    // draw steps.
    frame(true);
    frame(false);
    ASSERT_EQ(runtime->objects().size(), 1u);
    EXPECT_EQ(runtime->objects().front()->kind(), "o_nobody");
    EXPECT_FALSE(runtime->objects().front()->removed());
}

}  // namespace
