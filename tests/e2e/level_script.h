#pragma once
// Scripts that reach the level screen through the title and the level select
// screen, keeping count of the frames so that a test can name the frame of
// each event; and the level records as the content files hold them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "drawn.h"
#include "game_run.h"

namespace level_e2e {

// Where things stand on the screens.
inline constexpr double band_y[5] = {0, 708, 787, 866, 945};  // options 1..4
// The open bounds of each option's band of releases.
inline constexpr double band_top[5] = {0, 640, 773, 851, 930};
inline constexpr double band_bottom[5] = {0, 760, 838, 916, 995};
inline constexpr double ready_x = 560, ready_y = 990;  // the ready button at rest
inline constexpr double menu_x = 150, menu_y = 800;
inline constexpr double next_x = 450, next_y = 800;  // next level, or retry
inline constexpr double repeat_x = 425, repeat_y = 920;

class Script {
  public:
    long frame = 0;        // the last frame the script has run
    long level_first = 0;  // the first frame of the level screen last opened
    std::string text;

    Script& frames(long n) {
        if (n <= 0) return *this;
        text += "frames " + std::to_string(n) + "\n";
        frame += n;
        return *this;
    }
    // Runs frames up to and including frame f, if it has not been run yet.
    Script& until(long f) { return frames(f - frame); }
    Script& down(double x, double y) { return step("down", x, y); }
    Script& move(double x, double y) { return step("move", x, y); }
    Script& up(double x, double y) { return step("up", x, y); }
    Script& tap(double x, double y) { return down(x, y).up(x, y); }
    Script& dump() {
        text += "dump\n";
        return *this;
    }
    Script& draws() {
        text += "draws\n";
        return *this;
    }
    // From the title to the level screen of `level` (1..100); needs every level open.
    Script& open_level(int level) {
        tap(300, 40).frames(16);
        for (int page = 0; page < (level - 1) / 10; ++page) tap(540, 510);
        const int slot = (level - 1) % 10;
        tap(slot % 2 == 0 ? 190 : 410, 250 + 130 * (slot / 2));
        level_first = frame + 1;
        return *this;
    }
    // The n-th frame of the level screen last opened.
    long level_frame(long n) const { return level_first + n - 1; }
    // Waits for the 15th frame of the level screen (if need be) and releases in
    // the band of `option`; returns the frame of that release.
    long answer(int option) {
        until(level_frame(14));
        tap(300, band_y[option]);
        return frame;
    }

  private:
    Script& step(const char* what, double x, double y) {
        std::ostringstream s;
        s << what << ' ' << x << ' ' << y << '\n';
        text += s.str();
        ++frame;
        return *this;
    }
};

// A data folder whose juego.ini has every level open (and, if given, a current level).
inline void open_every_level(const TempDir& data) {
    std::string ini;
    for (int i = 1; i <= 100; ++i) ini += "[" + std::to_string(i) + "]\ncleared=1\n";
    data.write("juego.ini", ini);
}

inline GameRun run(const Script& script, const std::string& platform = "other",
                   const std::string& binary = "") {
    TempDir data;
    open_every_level(data);
    RunOptions options;
    options.platform = platform;
    options.data_dir = data.path();
    options.binary = binary;
    GameRun r = run_game(script.text, options);
    EXPECT_EQ(r.status, 0) << r.err;
    return r;
}

// The level picture as the player sees it in a frame: drawn once, whole and
// opaque, at frame `shown`, across the canvas and clear of the option bands.
inline ::testing::AssertionResult shows_level_picture(const std::vector<std::string>& draws,
                                                      const std::string& name, int shown) {
    std::vector<drawn::Item> items;
    for (const std::string& l : draws)
        if (auto item = drawn::read(l)) items.push_back(std::move(*item));
    const auto seen = drawn::pictures(items, name);
    if (seen.size() != 1)
        return ::testing::AssertionFailure() << name << " drawn " << seen.size() << " times";
    const drawn::Item& p = seen[0];
    const drawn::Box box = drawn::area(p);
    if (p.at("layer") != "canvas")
        return ::testing::AssertionFailure() << name << " drawn on the " << p.at("layer");
    if (p.at("frame") != std::to_string(shown))
        return ::testing::AssertionFailure() << name << " shows frame " << p.at("frame");
    if (p.number("xscale") != 1 || p.number("yscale") != 1 || p.number("alpha") != 1)
        return ::testing::AssertionFailure() << name << " not whole and opaque";
    if (!box.within(drawn::canvas) || box.x2 - box.x1 != drawn::canvas.x2)
        return ::testing::AssertionFailure() << name << " not across the canvas";
    if (box.y2 > band_top[1])
        return ::testing::AssertionFailure() << name << " reaches into the first option's band";
    return ::testing::AssertionSuccess();
}
inline ::testing::AssertionResult shows_level_picture(const GameRun& run, long frame,
                                                      const std::string& name, int shown) {
    return shows_level_picture(run.draws(frame), name, shown);
}

// The text in the screen's top left corner (the level's number), if one is drawn there.
inline std::optional<std::string> corner_text(const GameRun& run, long frame) {
    const drawn::Box corner{0, 0, 40, 40};
    for (const drawn::Item& i : drawn::items(run, frame))
        if (!i.picture && i.at("halign") == "left" && i.at("valign") == "top" &&
            corner.holds(i.x(), i.y()))
            return i.text;
    return std::nullopt;
}

// The quoted text at the end of a "draw text" line.
inline std::string drawn_text(const std::string& line) {
    const size_t q = line.find('"');
    std::string out;
    if (q == std::string::npos) return out;
    for (size_t i = q + 1; i + 1 < line.size(); ++i) {
        if (line[i] == '\\' && i + 2 < line.size()) ++i;
        out += line[i];
    }
    return out;
}

inline size_t chars(const std::string& utf8) {
    size_t n = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// The outcome's lines as drawn in one frame, top to bottom.
inline std::vector<std::string> outcome_lines(const GameRun& run, long frame) {
    std::vector<std::string> out;
    for (const std::string& l : run.draws(frame))
        if (l.find(" draw text f_gd_a color=404040 halign=center valign=middle x=300 ") !=
            std::string::npos)
            out.push_back(drawn_text(l));
    return out;
}

inline size_t typed_chars(const GameRun& run, long frame) {
    size_t n = 0;
    for (const std::string& l : outcome_lines(run, frame)) n += chars(l);
    return n;
}

// Trace lines that contain `part`, from frame `from` on.
inline std::vector<std::string> since(const GameRun& run, long from, std::string_view part) {
    std::vector<std::string> out;
    for (const std::string& l : run.with(part))
        if (std::stol(l.substr(1)) >= from) out.push_back(l);
    return out;
}

// The records of the content files: level -> field (text, o1, ..., a4, text_ios, ...) -> value.
using Record = std::map<std::string, std::string>;

inline std::map<int, Record> level_records() {
    std::map<int, Record> records;
    for (int block = 1; block <= 20; ++block) {
        char name[32];
        std::snprintf(name, sizeof name, "/assets/levels/block_%02d.toml", block);
        std::ifstream in(std::string(GAME_SOURCE_DIR) + name);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            const size_t eq = line.find(" = ");
            if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
            const std::string key = line.substr(0, eq), value = line.substr(eq + 3);
            if (key == "number")
                number = std::stoi(value);
            else if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                records[number][key] = value.substr(1, value.size() - 2);
        }
    }
    return records;
}

inline std::map<int, int> answer_key() {
    std::map<int, int> key;
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/assets/levels/answers.toml");
    std::string line;
    while (std::getline(in, line)) {
        int level = 0, option = 0;
        if (std::sscanf(line.c_str(), "%d = %d", &level, &option) == 2) key[level] = option;
    }
    return key;
}

// An option judged right at `level`: its key's, or option 1 where it has none.
inline int right_option(int level) {
    const auto key = answer_key();
    return key.count(level) ? key.at(level) : 1;
}

}  // namespace level_e2e
