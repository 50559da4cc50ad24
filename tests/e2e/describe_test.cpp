// What every screen says to a player who cannot see it, read from the
// `describe` lines of the trace, and what less motion leaves as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "game_run.h"
#include "level_script.h"

namespace {

using level_e2e::Script;

// One `describe` line taken apart. Tests use `fields.at`, so a line without an expected field
// throws and fails the test instead of comparing an empty value.
struct Said {
    std::string role;
    Fields fields;  // id, state, pressed, focus, box, and the label under "label"
};

// The describe lines of the frame `frame` (the last ones when -1).
std::vector<Said> descriptions(const GameRun& run, long frame = -1) {
    // The frame number follows the first character of a trace line, hence `substr(1)`.
    long f = frame;
    // Each line overwrites `f`, so the last described frame wins. With no such line `f` stays -1
    // and the result is empty.
    if (f < 0)
        for (const std::string& l : run.with(" describe ")) f = std::stol(l.substr(1));
    std::vector<Said> out;
    for (const std::string& l : run.with(" describe ")) {
        if (std::stol(l.substr(1)) != f) continue;
        // The 10 is the length of " describe " with both spaces, so `role_at` points at the role,
        // which runs to the next space.
        const size_t role_at = l.find(" describe ") + 10;
        Said s;
        s.role = l.substr(role_at, l.find(' ', role_at) - role_at);
        s.fields = parse_fields(l);
        s.fields["label"] = level_e2e::drawn_text(l);
        out.push_back(std::move(s));
    }
    return out;
}

// One object can have several lines, as the level controller has one for each of its four options.
// Trace order is kept, because callers compare the labels as a sequence.
std::vector<Said> of_object(const std::vector<Said>& said, const std::string& id) {
    std::vector<Said> out;
    for (const Said& s : said)
        if (s.fields.at("id") == id) out.push_back(s);
    return out;
}

// What each kind that takes the pointer says of itself, from its dump line.
using Expect = std::function<std::vector<std::string>(const Fields& obj, const GameRun& run)>;

// Maps a kind to a function that gives the labels of all the buttons one object of that kind must
// have, in trace order. An empty list means that the object must offer no button at that moment.
// The run is passed too, since the option texts are not in the object's own fields.
const std::map<std::string, Expect>& pressable() {
    static const std::map<std::string, Expect> kinds = {
        {"o_title",
         [](const Fields&, const GameRun&) -> std::vector<std::string> {
             return {"Toca para empezar"};
         }},
        {"o_level",
         [](const Fields& o, const GameRun&) -> std::vector<std::string> {
             // With `draw_number` 3 and `locked` 1 the label is "Nivel 3, bloqueado"; unlocked it
             // is "Nivel 3".
             return {"Nivel " + o.at("draw_number") + (o.at("locked") == "1" ? ", bloqueado" : "")};
         }},
        {"o_level_special",
         [](const Fields&, const GameRun&) -> std::vector<std::string> {
             return {"Nivel especial"};
         }},
        {"o_next",
         [](const Fields&, const GameRun&) -> std::vector<std::string> {
             return {"Página siguiente"};
         }},
        {"o_previous",
         [](const Fields&, const GameRun&) -> std::vector<std::string> {
             return {"Página anterior"};
         }},
        {"o_music",
         [](const Fields&, const GameRun&) -> std::vector<std::string> { return {"Música"}; }},
        {"o_rate",
         [](const Fields&, const GameRun&) -> std::vector<std::string> { return {"Valóranos"}; }},
        {"o_share",
         [](const Fields&, const GameRun&) -> std::vector<std::string> {
             return {"Comparte el juego"};
         }},
        {"o_facebook",
         [](const Fields&, const GameRun&) -> std::vector<std::string> {
             return {"Tito en Facebook"};
         }},
        {"o_twitter",
         [](const Fields&, const GameRun&) -> std::vector<std::string> {
             return {"Tito en Twitter"};
         }},
        {"o_ready",
         [](const Fields&, const GameRun&) -> std::vector<std::string> { return {"Listo"}; }},
        {"o_goto_menu",
         [](const Fields&, const GameRun&) -> std::vector<std::string> { return {"Menú"}; }},
        {"o_goto_retry",
         [](const Fields&, const GameRun&) -> std::vector<std::string> { return {"Reintentar"}; }},
        {"o_goto_repeat",
         [](const Fields&, const GameRun&) -> std::vector<std::string> { return {"Repetir"}; }},
        {"o_goto_nextlevel",
         [](const Fields&, const GameRun&) -> std::vector<std::string> { return {"¡Siguiente!"}; }},
        // The controller takes a release in one of the four bands while the options show.
        {"o_control_level",
         [](const Fields& o, const GameRun& run) -> std::vector<std::string> {
             // Once `touched` is 1 the options can no longer be chosen, so a button line still
             // attached to this object fails the comparison.
             if (o.at("touched") == "1") return {};
             const Fields texts = run.texts();
             std::vector<std::string> out;
             for (const char* k : {"o1", "o2", "o3", "o4"}) out.push_back(texts.at(k));
             return out;
         }},
    };
    return kinds;
}

// The kinds that no press reaches: they draw, time or steer. A kind in neither
// table fails the test below until it is put in one of them.
const std::set<std::string>& drawn_only() {
    // For these kinds the table only satisfies the check that each dumped kind is known. Their
    // describe lines still go through the general checks on role and label.
    static const std::set<std::string> kinds = {
        "o_init",      "o_level_bg",       "o_eff_white",     "o_correct",
        "o_eff_ads",   "o_control_levels", "o_levels_header", "o_choose_level",
        "o_esp_scene", "o_prueba",         "o_notice",
    };
    return kinds;
}

// A screen to inspect and the state it needs. The cases fill it by position, so a field added
// anywhere but at the end shifts their values.
struct ScreenCase {
    const char* name;
    // Must end in a newline, because `look` appends its own commands directly.
    std::string script;  // ends where the screen is looked at
    bool every_level_open = false;
    std::string platform = "other";
};

// Each call gets a data folder of its own, so progress saved in one case cannot open levels in
// another. The dump and the descriptions are requested at the same point, so their object ids can
// be matched. The status check is an EXPECT because an ASSERT cannot be used in a function that
// returns a value.
GameRun look(const ScreenCase& c) {
    TempDir data;
    if (c.every_level_open) level_e2e::open_every_level(data);
    RunOptions options;
    options.data_dir = data.path();
    options.platform = c.platform;
    GameRun run = run_game(c.script + "dump\ndescribe\n", options);
    EXPECT_EQ(run.status, 0) << run.err;
    return run;
}

// Gives only the script's text and drops its frame count, which suits callers that look at the
// last described frame. The cases built on it also ask for every level to be open.
std::string level_one_then(const std::function<void(Script&)>& more) {
    Script s;
    s.open_level(1);
    more(s);
    return s.text;
}

std::vector<ScreenCase> screens() {
    // After a wrong answer (a) and a right one (d) of level 1: the ready
    // button at rest 20 + 30 frames on, the panel live 5 frames after it.
    const auto answered = [](int option, bool panel) {
        // Sixty frames pass the 20 + 30 the ready button needs, with 10 to spare; the 6 after the
        // tap pass the panel's 5. Shorter waits would catch the buttons before they are live.
        return level_one_then([=](Script& s) {
            s.answer(option);
            s.frames(60);
            if (panel) s.tap(level_e2e::ready_x, level_e2e::ready_y).frames(6);
        });
    };
    return {
        {"title", "frames 1\n"},
        {"level select, first frames", leave_title(0)},
        {"level select, fresh store", leave_title(20)},
        {"level select, page 2, every level open", leave_title(20) + "tap 540 510\n", true},
        {"level select, page 10", leave_title(20) +
                                      [] {
                                          // Nine taps on the next arrow lead from page 1 to page
                                          // 10.
                                          std::string s;
                                          for (int i = 0; i < 9; ++i) s += "tap 540 510\n";
                                          return s;
                                      }()},
        {"level select on iOS", leave_title(20), false, "ios"},
        {"level screen, guarded", level_one_then([](Script& s) { s.frames(3); }), true},
        {"level screen, question", level_one_then([](Script& s) { s.frames(16); }), true},
        {"level screen, typing", level_one_then([](Script& s) {
             s.answer(1);
             s.frames(10);
         }),
         true},
        {"level screen, ready", answered(1, false), true},
        {"result panel, wrong", answered(1, true), true},
        {"result panel, right", answered(4, true), true},
        {"result panel, arming", level_one_then([](Script& s) {
             // The same steps as the right-answer panel but without the 6 closing frames, so the
             // panel is caught before its buttons are live.
             s.answer(4);
             s.frames(60).tap(level_e2e::ready_x, level_e2e::ready_y);
         }),
         true},
        {"bonus screen", leave_title(3) + "tap 60 60\nframes 30\n"},
        {"level select, the share notice", leave_title(20) + "tap 240 900\nframes 2\n"},
    };
}

}  // namespace

// Checks in both directions: objects from the dump must have the buttons their kind promises, and
// each description must be fit to read out whatever object it belongs to.
TEST(Describe, EverythingAPointerCanPressIsAButtonWithItsSpanishLabel) {
    for (const ScreenCase& c : screens()) {
        SCOPED_TRACE(c.name);
        const GameRun run = look(c);
        const std::vector<Said> said = descriptions(run);
        ASSERT_FALSE(said.empty()) << run.out;
        for (const std::string& l : run.with(" obj ")) {
            // The 5 is the length of " obj "; the kind is the word after it.
            const size_t at = l.find(" obj ") + 5;
            const std::string kind = l.substr(at, l.find(' ', at) - at);
            EXPECT_TRUE(pressable().count(kind) || drawn_only().count(kind))
                << kind << ": say whether a press reaches it, and if so what it is called";
        }
        // Counts expected labels, not found ones. Zero means that nothing on the screen can be
        // pressed, which is right for the typing case alone. That case is recognised by its name,
        // so renaming it in `screens` means renaming it below as well.
        size_t checked = 0;
        for (const auto& [kind, expect] : pressable()) {
            for (const Fields& obj : run.objects(kind)) {
                const std::vector<std::string> labels = expect(obj, run);
                // Buttons are collected whatever their state, so a hidden arrow must still carry
                // its label. Comparing whole lists makes a missing, extra, repeated or misplaced
                // button fail.
                std::vector<std::string> buttons;
                for (const Said& s : of_object(said, obj.at("id")))
                    if (s.role == "button") buttons.push_back(s.fields.at("label"));
                EXPECT_EQ(buttons, labels) << kind << " id=" << obj.at("id");
                checked += labels.size();
                // Only level buttons have a lock to compare. The check holds both ways: a locked
                // level must say so, and an open one must not.
                if (kind != "o_level") continue;
                for (const Said& s : of_object(said, obj.at("id")))
                    EXPECT_EQ(s.fields.at("state") == "locked", obj.at("locked") == "1")
                        << s.fields.at("label") << " state=" << s.fields.at("state");
            }
        }
        // Nothing takes the pointer while the outcome types, before the ready button.
        EXPECT_EQ(checked == 0, std::string(c.name) == "level screen, typing");
        // '#' marks a line break in the level texts, so one left in a label would be read out as a
        // stray sign. The list of roles is closed: a new role fails here until it is added.
        for (const Said& s : said) {
            EXPECT_FALSE(s.fields.at("label").empty()) << s.role << " id=" << s.fields.at("id");
            EXPECT_EQ(s.fields.at("label").find('#'), std::string::npos);
            EXPECT_TRUE(std::set<std::string>({"button", "heading", "text", "live_text", "image"})
                            .count(s.role))
                << s.role;
        }
    }
}

TEST(Describe, APadlockedLevelIsAnnouncedAsLockedAndAnOpenOneAsLive) {
    TempDir data;
    // With this section alone, levels 1 and 2 are expected open and level 3 locked, so the test
    // sees both sides of the boundary.
    data.write("juego.ini", "[2]\ncleared = 1\n");
    RunOptions options;
    options.data_dir = data.path();
    const GameRun run = run_game(leave_title(20) + "dump\ndescribe\n", options);
    ASSERT_EQ(run.status, 0) << run.err;
    // Keyed by label, so of two buttons with the same label only the later state would remain.
    std::map<std::string, std::string> state_of;
    for (const Said& s : descriptions(run))
        if (s.role == "button") state_of[s.fields.at("label")] = s.fields.at("state");
    // `[]` gives an empty string for a label that is absent, which equals no state, so a missing
    // button fails too.
    EXPECT_EQ(state_of["Nivel 1"], "live");
    EXPECT_EQ(state_of["Nivel 2"], "live");
    EXPECT_EQ(state_of["Nivel 3, bloqueado"], "locked");
    EXPECT_EQ(state_of["Nivel 10, bloqueado"], "locked");
    // Uses `count`, since `[]` would insert the key. The locked level must not also appear under
    // its plain name.
    EXPECT_EQ(state_of.count("Nivel 3"), 0u);
    // Page 1 has nothing before it: its arrow is there, and hidden.
    EXPECT_EQ(state_of["Página anterior"], "hidden");
    EXPECT_EQ(state_of["Página siguiente"], "live");
}

TEST(Describe, EachScreenReadsInItsOwnOrder) {
    // Joins role and label in trace order, so one comparison covers wording, kind and reading
    // order.
    const auto labels = [](const GameRun& run) {
        std::vector<std::string> out;
        for (const Said& s : descriptions(run)) out.push_back(s.role + " " + s.fields.at("label"));
        return out;
    };
    const GameRun title = look({"title", "frames 1\n"});
    EXPECT_EQ(labels(title),
              (std::vector<std::string>{"heading ¿Qué haría Tito?", "button Toca para empezar"}));

    const std::vector<std::string> select = labels(look({"select", leave_title(20)}));
    ASSERT_GE(select.size(), 4u);
    EXPECT_EQ(select[0], "heading Elige nivel");
    EXPECT_EQ(select[1], "text Nivel 1 de 10");
    // True only if both labels are present, so a lost button cannot pass as well ordered. Other
    // lines may stand between the two.
    const auto before = [&](const std::string& a, const std::string& b) {
        const auto ia = std::find(select.begin(), select.end(), a);
        const auto ib = std::find(select.begin(), select.end(), b);
        return ia != select.end() && ib != select.end() && ia < ib;
    };
    EXPECT_TRUE(before("button Nivel 1", "button Nivel 2, bloqueado"));
    EXPECT_TRUE(before("button Nivel 2, bloqueado", "button Nivel 3, bloqueado"));
    EXPECT_TRUE(before("button Nivel 10, bloqueado", "button Valóranos"));
    EXPECT_TRUE(before("button Valóranos", "button Tito en Twitter"));

    const auto records = level_e2e::level_records();
    const level_e2e::Record& one = records.at(1);
    // Turns the records' line breaks into spaces, as the descriptions have them: "uno#dos" is
    // expected as "uno dos".
    const auto read = [](std::string s) {
        for (char& c : s)
            if (c == '#') c = ' ';
        return s;
    };
    const GameRun question =
        look({"question", level_one_then([](Script& s) { s.frames(16); }), true});
    const std::vector<Said> q = descriptions(question);
    // Seven lines: the level's number, its picture, the question and four options. An ASSERT,
    // because the fixed indexes below depend on it.
    ASSERT_EQ(q.size(), 7u) << question.out;
    EXPECT_EQ(q[0].role + " " + q[0].fields.at("label"), "text Nivel 1");
    EXPECT_EQ(q[1].role, "image");
    EXPECT_EQ(q[2].role + " " + q[2].fields.at("label"), "text " + read(one.at("text")));
    // The focus is expected on the question, the third line, and not on the number that is read
    // first.
    EXPECT_EQ(q[2].fields.at("focus"), "1");
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(q[size_t(2 + k)].role + " " + q[size_t(2 + k)].fields.at("label"),
                  "button " + read(one.at("o" + std::to_string(k))));
        EXPECT_EQ(q[size_t(2 + k)].fields.at("state"), "live");
    }

    // Once it answers: the verdict, then the whole outcome, then the ready button.
    const GameRun ready = look({"ready", level_one_then([](Script& s) {
                                    s.answer(1);
                                    s.frames(60);
                                }),
                                true});
    const std::vector<std::string> r = labels(ready);
    // The picture's label is compared with itself: this check fixes the place and number of the
    // lines, and leaves that wording to the picture test. The size test keeps the index in range
    // when lines are missing.
    EXPECT_EQ(r,
              (std::vector<std::string>{"text Nivel 1", r.size() > 1 ? r[1] : "", "live_text ¡MAL!",
                                        "live_text " + one.at("a1"), "button Listo"}));
    // Three frames after the answer the outcome is still being typed on screen, yet its
    // description must already hold the full text.
    const GameRun right = look({"right", level_one_then([](Script& s) {
                                    s.answer(4);
                                    s.frames(3);
                                }),
                                true});
    const std::vector<std::string> g = labels(right);
    ASSERT_GE(g.size(), 4u);
    EXPECT_EQ(g[2], "live_text ¡BIEN!");
    EXPECT_EQ(g[3], "live_text " + one.at("a4"));
}

// Looks at three moments when a button is visible but a press would come too early: a page just
// entered, options just shown, and the result panel on the tap that brings it up.
TEST(Describe, ButtonsHeldByAGuardOrATimerAreNotYetLive) {
    const GameRun guarded = look({"guarded", leave_title(3)});
    for (const Said& s : descriptions(guarded)) {
        if (s.fields.at("label") == "Nivel 1" && s.role == "button") {
            EXPECT_EQ(s.fields.at("state"), "not_yet");
        }
    }
    const GameRun options = look({"options", level_one_then([](Script& s) { s.frames(5); }), true});
    // Adds one for each option still held. The reading-order test finds the same four live after
    // 16 frames, so the guard must end between 5 and 16.
    size_t held = 0;
    for (const Said& s : descriptions(options))
        if (s.role == "button") held += s.fields.at("state") == "not_yet";
    EXPECT_EQ(held, 4u);
    const GameRun arming = look({"arming", level_one_then([](Script& s) {
                                     s.answer(4);
                                     s.frames(60).tap(level_e2e::ready_x, level_e2e::ready_y);
                                 }),
                                 true});
    // Takes in lines of every role. "Listo" must still be described, as hidden, once the panel has
    // replaced it.
    std::map<std::string, std::string> state_of;
    for (const Said& s : descriptions(arming))
        state_of[s.fields.at("label")] = s.fields.at("state");
    EXPECT_EQ(state_of["¡Siguiente!"], "not_yet");
    EXPECT_EQ(state_of["Menú"], "not_yet");
    EXPECT_EQ(state_of["Listo"], "hidden");
}

// Describes the screen before and after one tap on the toggle, in a single run, and compares the
// pressed state in the two frames.
TEST(Describe, TheMusicToggleSaysWhetherItPlays) {
    const GameRun run = run_game(leave_title(3) + "describe\ntap 540 60\ndescribe\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto music = [&](long frame) {
        for (const Said& s : descriptions(run, frame))
            if (s.fields.at("label") == "Música") return s.fields.at("pressed");
        return std::string("none");
    };
    // The first description falls in frame 5, and the tap takes two frames, which puts the second
    // in frame 7. A change in the length of `leave_title` or `tap` moves these numbers; a frame
    // without the button gives "none".
    EXPECT_EQ(music(5), "1");
    EXPECT_EQ(music(7), "0");
}

// Plays the same script twice, once with `describe` added after each line. With the describe lines
// taken out, the two traces must match line for line, so describing may not advance a frame or
// alter an object or a drawing.
TEST(Describe, DescribingChangesNoOtherLineOfTheTrace) {
    Script s;
    s.open_level(1);
    s.answer(1);
    s.frames(60).tap(level_e2e::ready_x, level_e2e::ready_y).frames(8);
    // Goes on past the result panel to the next level, so the comparison also covers a change of
    // level.
    s.tap(level_e2e::next_x, level_e2e::next_y).frames(20);
    std::string described;
    std::istringstream in(s.text);
    for (std::string line; std::getline(in, line);) described += line + "\ndraws\ndump\ndescribe\n";
    std::string plain;
    std::istringstream again(s.text);
    for (std::string line; std::getline(again, line);) plain += line + "\ndraws\ndump\n";
    // Two folders prepared alike: in a shared one, progress saved by the first run could change
    // how the second starts.
    TempDir a, b;
    level_e2e::open_every_level(a);
    level_e2e::open_every_level(b);
    RunOptions oa, ob;
    oa.data_dir = a.path();
    ob.data_dir = b.path();
    const GameRun with = run_game(described, oa);
    const GameRun without = run_game(plain, ob);
    ASSERT_EQ(with.status, 0) << with.err;
    std::vector<std::string> kept;
    for (const std::string& l : with.lines)
        if (l.find(" describe ") == std::string::npos) kept.push_back(l);
    // Makes sure the comparison means something: if `describe` printed nothing, the traces would
    // match trivially.
    EXPECT_GT(with.count(" describe "), 100u);
    EXPECT_EQ(kept, without.lines);
}

TEST(Describe, TheLevelPictureIsReadByTheNoteOfTheFrameOnShow) {
    // A private copy of the game, so the notes written below do not touch the assets other tests
    // use.
    GameCopy game;
    std::string notes = "[[level]]\nnumber = 1\n";
    // Puts each frame's number into its note, so the label read back tells which picture frame was
    // on show.
    for (int f = 0; f < 5; ++f)
        notes += "p" + std::to_string(f) + " = \"Nota del fotograma " + std::to_string(f) + ".\"\n";
    { std::ofstream(game.assets() + "/levels/pictures_01.toml") << notes; }
    Script s;
    s.open_level(2);
    // Appended to the text directly, which leaves the script's frame count alone, so `s.frame`
    // still names the described frame.
    s.frames(16).text += "describe\n";
    Script one;
    one.open_level(1);
    one.frames(16).text += "describe\n";
    // Two frames after option 3 is chosen the picture is expected on frame 3; before the answer it
    // stands on frame 0.
    one.answer(3);
    one.frames(2).text += "describe\n";
    const auto image = [](const GameRun& run, long frame) {
        for (const Said& d : descriptions(run, frame))
            if (d.role == "image") return d.fields.at("label");
        return std::string("none");
    };
    const GameRun first = level_e2e::run(one, "other", game.binary());
    EXPECT_EQ(image(first, one.level_frame(16)), "Nota del fotograma 0.");
    EXPECT_EQ(image(first, one.frame), "Nota del fotograma 3.");
    EXPECT_TRUE(first.err.empty()) << first.err;
    // A level without notes is read by its number.
    const GameRun second = level_e2e::run(s, "other", game.binary());
    // Notes were written for level 1 only, so level 2 shows the fallback label made from its
    // number.
    EXPECT_EQ(image(second, s.frame), "Dibujo del nivel 2");
}
