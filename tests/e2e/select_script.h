#pragma once
// Script pieces for the level select screen: where its objects stand, and a
// juego.ini with some levels cleared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_run.h"

namespace select_script {

struct Spot {
    double x, y;
};

inline constexpr Spot next_arrow{540, 510};
inline constexpr Spot previous_arrow{60, 510};
inline constexpr Spot special_button{60, 60};
inline constexpr Spot empty_spot{300, 450};  // between the two columns of buttons

// The level button in slot 1..10: two columns, five rows, numbered row by row.
inline Spot slot(int number) {
    return {number % 2 == 1 ? 190.0 : 410.0, 250.0 + 130.0 * ((number - 1) / 2)};
}

inline std::string at(const char* command, Spot s) {
    return std::string(command) + " " + std::to_string(s.x) + " " + std::to_string(s.y) + "\n";
}
inline std::string tap(Spot s) {
    return at("tap", s);
}
inline std::string frames(int n) {
    return n > 0 ? "frames " + std::to_string(n) + "\n" : "";
}

// Leaves the title screen (whose release falls in the level select screen's
// first frame) and runs on until the next command runs in the screen's frame `k`.
inline std::string on_levels_until_frame(int k) {
    return leave_title() + frames(k - 2);
}

// A store in which the given levels are cleared, and the rest left to their defaults.
inline void store_cleared(const TempDir& data, const std::vector<int>& levels,
                          const std::string& extra = "") {
    std::string ini;
    for (int level : levels) ini += "[" + std::to_string(level) + "]\ncleared = 1\n";
    data.write("juego.ini", ini + extra);
}

inline RunOptions in(const TempDir& data, const std::string& platform = "other") {
    RunOptions o;
    o.data_dir = data.path();
    o.platform = platform;
    return o;
}

// The levels shown by the ten buttons of a dump, and their padlocks.
inline std::vector<int> shown_levels(const GameRun& run, long frame = -1) {
    std::vector<int> out;
    for (const Fields& b : run.objects("o_level", frame))
        out.push_back(std::stoi(b.at("draw_number")));
    return out;
}
inline std::vector<int> padlocks(const GameRun& run, long frame = -1) {
    std::vector<int> out;
    for (const Fields& b : run.objects("o_level", frame)) out.push_back(std::stoi(b.at("locked")));
    return out;
}

inline std::vector<int> page_levels(int page) {
    std::vector<int> out;
    for (int n = 1; n <= 10; ++n) out.push_back((page - 1) * 10 + n);
    return out;
}

// Whether a level was opened: the three trace lines of opening it, in one frame.
inline ::testing::AssertionResult opened(const GameRun& run, int level) {
    const auto writes = run.with(" write juego.ini what level ");
    if (writes.size() != 1)
        return ::testing::AssertionFailure() << writes.size() << " level writes\n" << run.out;
    const std::string frame = writes[0].substr(0, writes[0].find(' '));
    const std::string next = "F" + std::to_string(std::stol(frame.substr(1)) + 1);
    if (writes[0] != frame + " write juego.ini what level " + std::to_string(level) ||
        !run.has(frame + " sound sou_button once 0") || !run.has(next + " screen r_level"))
        return ::testing::AssertionFailure() << "level " << level << " not opened\n" << run.out;
    return ::testing::AssertionSuccess();
}

inline bool opened_nothing(const GameRun& run) {
    for (const std::string& line : run.lines)
        if (line.ends_with(" screen r_level")) return false;
    return run.count(" write ") == 0 && run.count("sou_button") == 0;
}

}  // namespace select_script
