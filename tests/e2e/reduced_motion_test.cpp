// Less motion: the white flashes and the stamp's zoom go, and nothing else
// of a run changes by a frame.
#include <gtest/gtest.h>

#include "game_run.h"
#include "level_script.h"

namespace {

using level_e2e::Script;

// Title, level select, level 1 answered wrong, retried, answered right, on to level 2,
// with a dump after every frame.
std::string every_frame(const Script& s) {
    std::string out;
    std::istringstream in(s.text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("frames ", 0) == 0) {
            for (long n = std::stol(line.substr(7)); n > 0; --n) out += "frames 1\ndump\n";
            continue;
        }
        out += line + "\ndump\n";
    }
    return out;
}

GameRun play(const std::string& script, bool reduced) {
    TempDir data;
    level_e2e::open_every_level(data);
    RunOptions o;
    o.data_dir = data.path();
    if (reduced) o.extra_args = {"--reduced-motion"};
    GameRun run = run_game(script, o);
    EXPECT_EQ(run.status, 0) << run.err;
    return run;
}

bool moving(const std::string& line) {
    return line.find(" obj o_eff_white ") != std::string::npos ||
           line.find(" obj o_correct ") != std::string::npos;
}

}  // namespace

TEST(ReducedMotion, TheSameScreensWritesSoundsAndObjectsFrameForFrame) {
    Script s;
    s.open_level(1);
    s.answer(1);
    s.frames(60).tap(level_e2e::ready_x, level_e2e::ready_y).frames(8);
    s.tap(level_e2e::next_x, level_e2e::next_y);  // retry
    s.level_first = s.frame + 1;
    s.answer(4);
    s.frames(60).tap(level_e2e::ready_x, level_e2e::ready_y).frames(8);
    s.tap(level_e2e::next_x, level_e2e::next_y).frames(30);
    const std::string script = every_frame(s);
    const GameRun full = play(script, false);
    const GameRun reduced = play(script, true);

    ASSERT_FALSE(full.lines.empty());
    EXPECT_EQ(reduced.lines.front(), "F1 motion reduced");
    EXPECT_EQ(full.count("motion"), 0u);
    std::vector<std::string> kept, expected;
    for (const std::string& l : reduced.lines)
        if (!moving(l) && l != "F1 motion reduced") kept.push_back(l);
    for (const std::string& l : full.lines)
        if (!moving(l)) expected.push_back(l);
    EXPECT_EQ(kept, expected);
    EXPECT_GT(full.count(" screen r_level"), 3u);
    EXPECT_EQ(full.count(" write "), reduced.count(" write "));
    EXPECT_GT(full.count(" sound sou_correcto "), 0u);

    // The stamp at its own size from the frame it comes; the flashes faint and short.
    for (const std::string& l : reduced.with(" obj o_correct "))
        EXPECT_EQ(parse_fields(l).at("xscale"), "1") << l;
    size_t flash_frames = 0, full_flash_frames = 0;
    for (const std::string& l : reduced.with(" obj o_eff_white ")) {
        EXPECT_LE(std::stod(parse_fields(l).at("alpha")), 0.3) << l;
        ++flash_frames;
    }
    for (const std::string& l : full.with(" obj o_eff_white ")) {
        (void)l;
        ++full_flash_frames;
    }
    EXPECT_GT(flash_frames, 0u);
    EXPECT_LT(flash_frames * 3, full_flash_frames);
}
