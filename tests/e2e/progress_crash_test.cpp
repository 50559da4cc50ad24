// Saved progress against the worst moments: the game killed at random while it
// writes, a data folder it may not write to, a full disk, a write cut short.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "crash_process.h"
#include "game_run.h"
#include "level_script.h"

namespace fs = std::filesystem;

namespace {

// section -> key -> value, as juego.ini holds them.
using Store = std::map<std::string, std::map<std::string, std::string>>;

// A file that cannot be opened gives an empty string, just as an empty file does. The kill test
// relies on this when the child dies before creating its output.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A strict reading: anything but sections, key=value lines, comments and blank
// lines is an error, and so is a key given twice.
std::optional<Store> parse_store(const std::string& text, std::string& error) {
    // An empty text is a valid empty store. `error` is set just when nullopt is returned, so
    // callers must look at the result first.
    Store store;
    std::istringstream in(text);
    std::string line, section;
    bool in_section = false;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = "juego.ini:" + std::to_string(number) + ": ";
        // Skipping blank lines here is what makes the front() and back() calls below valid.
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[') {
            // The length check turns away "[]", which would otherwise give a section without a
            // name.
            if (line.back() != ']' || line.size() < 3) {
                error = where + "broken section header \"" + line + "\"";
                return std::nullopt;
            }
            section = line.substr(1, line.size() - 2);
            in_section = true;
            // Creates the section even if no key follows, so an empty section still counts when
            // two stores are compared.
            store[section];
            continue;
        }
        const size_t eq = line.find('=');
        // The first '=' splits the line, so a value may hold further ones. A line that starts with
        // '=' has no key and is refused.
        if (!in_section || eq == std::string::npos || eq == 0) {
            error = where + "not a key=value line in a section: \"" + line + "\"";
            return std::nullopt;
        }
        const std::string key = line.substr(0, eq);
        // emplace leaves an existing key alone and reports it. This also catches a key repeated
        // under a second header of the same section.
        if (!store[section].emplace(key, line.substr(eq + 1)).second) {
            error = where + "key " + key + " given twice in [" + section + "]";
            return std::nullopt;
        }
    }
    // getline hands over a last line with or without its line end, so the loop can't see this cut.
    // Without the check, "level=10" cut to "level=1" would pass as a good value.
    if (!text.empty() && text.back() != '\n') {
        error = "juego.ini: the last line has no end (cut short?)";
        return std::nullopt;
    }
    return store;
}

// Sections come out in string order, "10" before "2". parse_store compares by content, so the
// order does not matter there.
std::string store_text(const Store& store) {
    std::string out;
    for (const auto& [section, keys] : store) {
        out += "[" + section + "]\n";
        for (const auto& [key, value] : keys) out += key + "=" + value + "\n";
    }
    return out;
}

// The n1..n100 that a level select screen loads from `store`.
std::string flags_of(const Store& store) {
    // Without a stored flag, level 1 counts as open ("1") and the others as closed ("0"). A store
    // with just [2] cleared=1 gives "1,1,0,0" and so on, up to 100 values.
    std::string out;
    for (int i = 1; i <= 100; ++i) {
        std::string v = i == 1 ? "1" : "0";
        const auto s = store.find(std::to_string(i));
        if (s != store.end() && s->second.count("cleared")) v = s->second.at("cleared");
        out += (i > 1 ? "," : "") + v;
    }
    return out;
}

struct Write {
    std::string section, key, value;
    bool operator==(const Write&) const = default;
};

std::string text_of(const Write& w) {
    return w.section + " " + w.key + " " + w.value;
}

// The writes of juego.ini that a trace shows, in order.
std::vector<Write> writes_in(const std::string& trace) {
    // The 17 skipped below is the length of " write juego.ini ". A trace line that a kill cut off
    // before its value fails to yield three fields and is dropped.
    std::vector<Write> out;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find(" write juego.ini ");
        if (at == std::string::npos) continue;
        std::istringstream fields(line.substr(at + 17));
        Write w;
        if (fields >> w.section >> w.key >> w.value) out.push_back(w);
    }
    return out;
}

// Takes the store by value, so a caller can work out the state after the next write and still hold
// the present one.
Store apply(Store store, const Write& w) {
    store[w.section][w.key] = w.value;
    return store;
}

// The key is loaded once, on the first call. A level missing from it accepts every option, so 1
// will do.
int right_option(int level) {
    static const std::map<int, int> key = level_e2e::answer_key();
    const auto k = key.find(level);
    return k == key.end() ? 1 : k->second;
}

// Title, level select (dumped once it has loaded the flags), level `from`
// opened from its page, then `levels` right answers, each followed by the
// next-level button.
std::string walk(int from, int levels) {
    using namespace level_e2e;
    // For `from` 25 the page loop taps (25 - 1) / 10 = 2 times, and slot 4 is the left column of
    // the third row: x 190, y 250 + 130 * 2 = 510.
    Script s;
    s.tap(300, 40).frames(16).dump();
    for (int page = 0; page < (from - 1) / 10; ++page) s.tap(540, 510);
    const int slot = (from - 1) % 10;
    s.tap(slot % 2 == 0 ? 190 : 410, 250 + 130 * (slot / 2));
    // The level's screen starts in the frame after the tap. This must be set before answer(), and
    // again after each next-level tap.
    s.level_first = s.frame + 1;
    // Stops at level 100 however many are asked for: from 98 with 8 levels, it answers 98, 99 and
    // 100.
    for (int level = from; level < from + levels && level <= 100; ++level) {
        const long answered = s.answer(right_option(level));
        // The ready button appears 20 frames after the answer and takes 22 more to come to rest. A
        // tap before that could miss it.
        s.until(answered + 20 + 22).tap(ready_x, ready_y).frames(5).tap(next_x, next_y);
        s.level_first = s.frame + 1;
    }
    return s.text;
}

// Returns the first flags line, from the dump on the level select screen, or "" if the run was
// killed before that dump.
std::string flags_line(const std::string& trace) {
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find(" flags ");
        if (at != std::string::npos) return line.substr(at + 7);
    }
    return "";
}

// The temporary files the game writes juego.ini through: "juego.ini.tmp." and
// six letters or digits.
std::vector<std::string> temporaries_in(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("juego.ini.tmp", 0) == 0) out.push_back(name);
    }
    return out;
}

using Clock = std::chrono::steady_clock;

struct Timed {
    int status;
    std::string out, err;
    double seconds;
};

// The script is written before the clock starts, so `seconds` covers the process from its start to
// its end, start-up included.
Timed run_walk(const TempDir& work, const std::string& data, int from, int levels) {
    work.write("script.txt", walk(from, levels));
    const auto t0 = Clock::now();
    const pid_t pid = crash::start(crash::game_args(work.file("script.txt"), data),
                                   work.file("out.txt"), work.file("err.txt"));
    const int status = crash::wait_for(pid);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    return {status, slurp(work.file("out.txt")), slurp(work.file("err.txt")), seconds};
}

TEST(ProgressCrash, AKillAtAnyMomentLeavesJuegoIniAsOneWholeStateOfTheWalk) {
    // A fixed number of kills, so that every machine runs the same test; the seed
    // is printed, and CRASH_SEED=N picks another.
    const char* seed_env = std::getenv("CRASH_SEED");
    const unsigned seed = seed_env && *seed_env ? unsigned(std::stoul(seed_env)) : 20261223u;
    constexpr int kills_wanted = 100, most_runs = 400;
    std::cout << "seed " << seed << " (CRASH_SEED=" << seed << " runs these kills again)\n";
    std::mt19937 rng(seed);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

    // The uninterrupted walk from level 1 to 100 gives every write in order; a
    // walk from level L writes the part of it that starts with "what level L".
    TempDir work, reference;
    const Timed ref = run_walk(work, reference.path(), 1, 100);
    ASSERT_EQ(ref.status, 0) << ref.err;
    const std::vector<Write> all = writes_in(ref.out);
    ASSERT_FALSE(all.empty()) << ref.out;
    ASSERT_EQ(all.front(), (Write{"what", "level", "1"})) << ref.out;
    std::map<int, size_t> starts;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].section == "what" && all[i].key == "level")
            starts.emplace(std::stoi(all[i].value), i);
    for (int level = 1; level <= 100; ++level) ASSERT_TRUE(starts.count(level)) << level;
    {
        std::string error;
        const auto final_store = parse_store(reference.read("juego.ini"), error);
        ASSERT_TRUE(final_store) << error;
        Store replayed;
        for (const Write& w : all) replayed = apply(replayed, w);
        ASSERT_EQ(*final_store, replayed) << reference.read("juego.ini");
    }
    // How long a walk takes, to spread the kills over it.
    const Timed one_level = run_walk(work, reference.path(), 1, 1);
    ASSERT_EQ(one_level.status, 0) << one_level.err;
    const double per_level = std::max(1e-4, (ref.seconds - one_level.seconds) / 99);
    const double before_walk = std::max(1e-3, one_level.seconds - per_level);
    std::cout << "a walk takes " << before_walk * 1000 << " ms to its first level and "
              << per_level * 1000 << " ms a level\n";

    TempDir data;
    Store start;
    bool start_has_file = false, chain_over = true;
    int runs = 0, finished = 0, before_first_write = 0, in_write = 0, after_rename = 0, between = 0,
        after_leftover = 0;
    double scale = 1;
    while (runs - finished < kills_wanted && runs < most_runs) {
        ++runs;
        int from = 1;
        if (chain_over || uniform(1, 5) == 1) {
            // A fresh store: nothing at all, or some levels already cleared.
            for (const auto& entry : fs::directory_iterator(data.path())) fs::remove(entry.path());
            start.clear();
            start_has_file = uniform(1, 8) > 1;
            const int cleared = start_has_file ? uniform(0, 98) : 0;
            for (int level = 2; level <= cleared + 1; ++level)
                start[std::to_string(level)]["cleared"] = "1";
            if (start_has_file) {
                if (uniform(0, 3) > 0) start["what"]["level"] = std::to_string(cleared + 1);
                data.write("juego.ini", store_text(start));
            }
            from = cleared + 1;
        } else {
            // Onwards from what the last kill left, temporary file and all.
            if (start.count("what") && start.at("what").count("level"))
                from = std::stoi(start.at("what").at("level"));
            if (!temporaries_in(data.path()).empty()) ++after_leftover;
        }
        const int levels = uniform(1, 8);
        const size_t first = starts.at(from);
        const std::vector<Write> expected(all.begin() + long(first), all.end());
        size_t expected_total = 0;  // the writes of the whole walk, up to its last level
        const int last = std::min(100, from + levels);
        while (first + expected_total < all.size() &&
               !(all[first + expected_total] == Write{"what", "level", std::to_string(last)}))
            ++expected_total;
        ++expected_total;

        const double length = (before_walk + per_level * levels) * scale;
        const double delay =
            uniform(1, 10) == 1
                ? std::uniform_real_distribution<double>(0, before_walk * scale)(rng)
                : std::uniform_real_distribution<double>(before_walk * scale * 0.9,
                                                         length * 1.1)(rng);
        work.write("script.txt", walk(from, levels));
        // A kill can come before the child has opened its trace file.
        fs::remove(work.file("out.txt"));
        fs::remove(work.file("err.txt"));
        const pid_t pid = crash::start(crash::game_args(work.file("script.txt"), data.path()),
                                       work.file("out.txt"), work.file("err.txt"));
        ASSERT_GT(pid, 0);
        const int status = crash::kill_after(pid, delay);
        const std::string out = slurp(work.file("out.txt"));
        const std::string context =
            "seed " + std::to_string(seed) + ", run " + std::to_string(runs) + ", level " +
            std::to_string(from) + " + " + std::to_string(levels) + ", status " +
            std::to_string(status) + "\nstore before:\n" + store_text(start) + "trace:\n" + out +
            "\nstderr:\n" + slurp(work.file("err.txt"));

        ASSERT_TRUE(status == 0 || status == 128 + SIGKILL) << context;
        const std::vector<Write> seen = writes_in(out);
        ASSERT_LE(seen.size(), expected.size()) << context;
        for (size_t i = 0; i < seen.size(); ++i)
            ASSERT_EQ(text_of(seen[i]), text_of(expected[i])) << "write " << i << "\n" << context;
        const std::string flags = flags_line(out);
        if (!flags.empty()) {
            ASSERT_EQ(flags, flags_of(start)) << "read wrong\n" << context;
        }

        // The states the file may be in: the one after the writes the trace
        // shows, or the one after the next write, renamed but not yet traced.
        Store now = start;
        for (const Write& w : seen) now = apply(now, w);
        const std::optional<Store> next = seen.size() < expected.size()
                                              ? std::optional(apply(now, expected[seen.size()]))
                                              : std::nullopt;
        const bool tmp_left = !temporaries_in(data.path()).empty();
        Store found;
        if (data.exists("juego.ini")) {
            const std::string text = data.read("juego.ini");
            std::string error;
            const auto parsed = parse_store(text, error);
            ASSERT_TRUE(parsed) << error << "\n" << text << "\n" << context;
            found = *parsed;
        } else {
            ASSERT_FALSE(start_has_file) << "juego.ini is gone\n" << context;
            ASSERT_TRUE(seen.empty()) << "juego.ini is gone\n" << context;
        }
        ASSERT_TRUE(found == now || (next && found == *next))
            << "juego.ini holds:\n"
            << store_text(found) << "expected:\n"
            << store_text(now) << (next ? "or:\n" + store_text(*next) : "") << context;

        // The machine's speed varies: aim for about one run in five ending before its kill.
        scale *= status == 0 ? 0.95 : 1.0125;
        if (status == 0) {
            ++finished;
            ASSERT_EQ(seen.size(), expected_total) << context;
            ASSERT_FALSE(tmp_left) << "a finished run left a temporary file\n" << context;
        } else if (tmp_left) {
            ++in_write;
        } else if (found != now) {
            ++after_rename;
        } else if (seen.empty()) {
            ++before_first_write;
        } else {
            ++between;
        }
        start = found;
        start_has_file = data.exists("juego.ini");
        chain_over = start.count("what") && start.at("what").count("level") &&
                     start.at("what").at("level") == "100";
    }
    const int kills = runs - finished;
    std::cout << runs << " runs, " << kills << " killed: " << in_write
              << " inside a write (temporary file left), " << after_rename
              << " after a rename and before its trace line, " << between << " between writes, "
              << before_first_write << " before the first write; " << finished
              << " ended before the kill; " << after_leftover
              << " runs started beside a leftover temporary file\n";
    EXPECT_EQ(kills, kills_wanted) << "too many runs ended before their kill (seed " << seed << ")";
}

// Levels 2, 3 and 5 cleared, level 3 the current one. The runs where saving
// fails play level 5: a game that read back the old file instead of what it
// chose would open level 3.
const std::string some_progress =
    "[what]\nlevel=3\n[2]\ncleared=1\n[3]\ncleared=1\n[5]\ncleared=1\n";

// Title, level select (dumped), the level on page 1 (dumped), a right answer,
// the next-level button, a dump.
std::string play_level(int level) {
    using namespace level_e2e;
    // Works for levels 1 to 10, as it turns no page. The first tap and the 16 frames put the level
    // select dump at frame 18, the frame that the padlock checks ask for.
    Script s;
    s.tap(300, 40).frames(16).dump();
    s.tap(level % 2 == 1 ? 190 : 410, 250 + 130 * ((level - 1) / 2));
    s.level_first = s.frame + 1;
    // Dumps the level's first frame, before any answer, to show which level was really opened.
    s.frames(1).dump();
    const long answered = s.answer(right_option(level));
    s.until(answered + 20 + 22).tap(ready_x, ready_y).frames(5).tap(next_x, next_y);
    s.frames(20).dump();
    return s.text;
}

// Splits the output into lines, which the search helpers of GameRun need.
GameRun as_run(const crash::Captured& c) {
    GameRun run;
    run.status = c.status;
    run.out = c.out;
    run.err = c.err;
    std::istringstream in(c.out);
    for (std::string line; std::getline(in, line);) run.lines.push_back(line);
    return run;
}

// The game read `some_progress`, played level 3 to a right answer and on to the
// next level, tried its writes and went on; the folder holds juego.ini as it was.
void expect_played_on_and_kept(const crash::Captured& c, const std::string& folder,
                               const std::string& original,
                               const std::vector<std::string>& others = {}) {
    const GameRun run = as_run(c);
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    std::vector<int> padlocks;
    for (const Fields& b : run.objects("o_level", 18))
        padlocks.push_back(std::stoi(b.at("locked")));
    EXPECT_EQ(padlocks, (std::vector<int>{0, 0, 0, 1, 0, 1, 1, 1, 1, 1})) << run.out;
    // Said once, before the writes of the first save that failed.
    const std::string notice = " unsaved juego.ini \"progress is kept for this run only\"";
    EXPECT_EQ(run.count(notice), 1u) << run.out;
    const auto first = std::find_if(run.lines.begin(), run.lines.end(), [](const std::string& l) {
        return l.find(" write juego.ini ") != std::string::npos;
    });
    ASSERT_NE(first, run.lines.begin()) << run.out;
    EXPECT_NE(std::prev(first)->find(notice), std::string::npos) << run.out;
    // What failed to save still holds for the rest of the run.
    EXPECT_EQ(run.count(" write juego.ini what level 5"), 1u) << run.out;
    EXPECT_EQ(run.count(" write juego.ini 6 cleared 1"), 1u) << run.out;
    EXPECT_EQ(run.count(" write juego.ini what level 6"), 1u) << run.out;
    std::vector<std::string> levels;
    for (const std::string& l : run.with(" global ")) levels.push_back(parse_fields(l).at("level"));
    ASSERT_EQ(levels.size(), 3u) << run.out;
    EXPECT_EQ(levels[1], "5") << "the level chosen is the level played";
    EXPECT_EQ(levels[2], "6") << "the next-level button goes on from it";
    EXPECT_FALSE(run.objects("o_control_level").empty()) << "no level screen at the end\n"
                                                         << run.out;
    EXPECT_EQ(slurp(folder + "/juego.ini"), original);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.push_back(entry.path().filename().string());
    std::vector<std::string> want = others;
    want.push_back("juego.ini");
    std::sort(files.begin(), files.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(files, want) << "files left in the data folder";
}

bool write_file(const std::string& path, const std::string& text, std::string& why) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closing comes before the test because buffered text may not reach the disk until then, and a
    // full disk would otherwise go unnoticed.
    out.close();
    if (!out) why = "could not write " + path;
    return bool(out);
}

TEST(ProgressCrash, LeftoverTemporaryFilesAreNeitherReadNorInTheWayAndGoAtTheFirstSave) {
    // What a kill between writing a temporary file and renaming it leaves:
    // under the name of today's saves, or of earlier versions' (juego.ini.tmp).
    const std::string cut = "[what]\nlevel=9\n[9]\ncleared=1\n[10]\ncle";
    const std::vector<std::string> left = {"juego.ini.tmp", "juego.ini.tmp.Ab3xZ9",
                                           "juego.ini.tmp.000000"};
    // Names that are not the game's temporaries of juego.ini stay.
    const std::vector<std::string> kept = {"juego.ini.tmp.notes", "juego.ini.tmp.ab-cde",
                                           "juego.ini.tmpAb3xZ9", "game.ini.tmp.Ab3xZ9",
                                           "juego.ini.bak"};
    TempDir data;
    data.write("juego.ini", some_progress);
    for (const std::string& name : left) data.write(name, cut);
    for (const std::string& name : kept) data.write(name, name);
    fs::create_directories(data.file("juego.ini.tmp.AAAAAA"));
    RunOptions options;
    options.platform = "android";
    options.data_dir = data.path();
    const GameRun run = run_game(play_level(3), options);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<int> padlocks;
    for (const Fields& b : run.objects("o_level", 18))
        padlocks.push_back(std::stoi(b.at("locked")));
    EXPECT_EQ(padlocks, (std::vector<int>{0, 0, 0, 1, 0, 1, 1, 1, 1, 1})) << run.out;
    EXPECT_EQ(run.global().at("level"), "4");
    std::string error;
    const auto store = parse_store(data.read("juego.ini"), error);
    ASSERT_TRUE(store) << error;
    Store want = *parse_store(some_progress, error);
    want["what"]["level"] = "4";
    want["4"]["cleared"] = "1";
    EXPECT_EQ(*store, want) << data.read("juego.ini");
    for (const std::string& name : left) EXPECT_FALSE(data.exists(name)) << name;
    for (const std::string& name : kept) EXPECT_EQ(data.read(name), name);
    EXPECT_TRUE(fs::is_directory(data.file("juego.ini.tmp.AAAAAA")));
}

// A temporary file of juego.ini planted as a link to another file of the
// player's, under every name the game may save through: the save never
// writes through it, and juego.ini stays a file of its own.
TEST(ProgressCrash, ASaveNeverWritesThroughALinkPlantedInTheDataFolder) {
    TempDir data, elsewhere;
    const std::string precious = "a file of the player's\n";
    elsewhere.write("notes.txt", precious);
    data.write("juego.ini", some_progress);
    fs::create_symlink(elsewhere.file("notes.txt"), data.file("juego.ini.tmp"));
    // mkstemp's names are new each time; a link under a few fixed ones stands for them.
    for (const char* name : {"juego.ini.tmp.XXXXXX", "juego.ini.tmp.000000"})
        fs::create_symlink(elsewhere.file("notes.txt"), data.file(name));
    RunOptions options;
    options.platform = "android";
    options.data_dir = data.path();
    const GameRun run = run_game(play_level(3), options);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(elsewhere.read("notes.txt"), precious);
    EXPECT_FALSE(fs::is_symlink(data.file("juego.ini")));
    std::string error;
    const auto store = parse_store(data.read("juego.ini"), error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->at("what").at("level"), "4");
    EXPECT_EQ(store->at("4").at("cleared"), "1");
    EXPECT_EQ(temporaries_in(data.path()), std::vector<std::string>{});
}

// A save the system refuses: the game reads its file, plays on with what it
// chose, says once that progress is kept for this run only, and leaves the
// file as it was. Each run's folder, and how it refuses.
struct Refusal {
    const char* name;
    // Runs `args` against `folder` holding `original`; the files are then in `after`.
    std::function<crash::Captured(const std::vector<std::string>& args, const std::string& folder,
                                  const std::string& after, const std::string& original)>
        run;
    std::vector<std::string> others;  // files beside juego.ini that stay
    std::string original = some_progress;
};

// Padding that makes the file bigger than the size limit, kept by every write.
std::string padded_progress() {
    std::string progress = some_progress + "[notes]\n";
    for (int i = 0; i < 40; ++i) progress += "note" + std::to_string(i) + "=0123456789\n";
    return progress;
}

const Refusal refusals[] = {
    {"ReadOnlyFolder",
     [](const std::vector<std::string>& args, const std::string& folder, const std::string& after,
        const std::string& original) {
         if (::geteuid() == 0) {
             // Root writes through permission bits; a read-only mount stops it.
             crash::Confinement c;
             c.tmpfs_size = "64k";
             c.folder = folder;
             c.fill = [original](const std::string& dir, std::string& why) {
                 return write_file(dir + "/juego.ini", original, why);
             };
             c.read_only = true;
             c.copy_after_to = after;
             return crash::run_confined(args, c);
         }
         std::string why;
         write_file(folder + "/juego.ini", original, why);
         fs::permissions(folder + "/juego.ini", fs::perms::owner_read | fs::perms::group_read);
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec);
         const crash::Captured run = crash::run_confined(args, {});
         fs::permissions(folder, fs::perms::owner_all);
         for (const auto& entry : fs::directory_iterator(folder))
             fs::copy(entry.path(), fs::path(after) / entry.path().filename());
         return run;
     }},
    {"FullDisk",
     [](const std::vector<std::string>& args, const std::string& folder, const std::string& after,
        const std::string& original) {
         crash::Captured skipped;
         if (::geteuid() != 0) {
             skipped.status = crash::setup_failed;
             skipped.err = "mounting a small tmpfs needs root";
             return skipped;
         }
         crash::Confinement c;
         c.tmpfs_size = "16k";
         c.folder = folder;
         c.fill = [original](const std::string& dir, std::string& why) {
             if (!write_file(dir + "/juego.ini", original, why)) return false;
             // Fill what is left, then make sure a new file cannot get a single block.
             {
                 std::ofstream filler(dir + "/filler", std::ios::binary);
                 const std::string block(1024, 'x');
                 while (filler.write(block.data(), long(block.size())) && filler.flush()) {
                 }
             }
             std::ofstream probe(dir + "/probe", std::ios::binary);
             const std::string page(4096, 'x');
             probe.write(page.data(), long(page.size()));
             probe.flush();
             const bool full = !probe;
             probe.close();
             fs::remove(dir + "/probe");
             if (!full) why = "the tmpfs did not fill up";
             return full;
         };
         c.copy_after_to = after;
         return crash::run_confined(args, c);
     },
     {"filler"}},
    // The game runs as a player's shell starts it: SIGXFSZ as it comes, so a
    // game that did not see to it itself would be killed by it.
    {"FileSizeLimit",
     [](const std::vector<std::string>& args, const std::string& folder, const std::string& after,
        const std::string& original) {
         std::string why;
         write_file(folder + "/juego.ini", original, why);
         crash::Confinement c;
         c.file_size_limit = 512;
         const crash::Captured run = crash::run_confined(args, c);
         for (const auto& entry : fs::directory_iterator(folder))
             fs::copy(entry.path(), fs::path(after) / entry.path().filename());
         return run;
     },
     {},
     padded_progress()},
};

void PrintTo(const Refusal& r, std::ostream* out) {
    *out << r.name;
}

class SaveRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(SaveRefused, LosesOnlyThatWriteAndTheGamePlaysOn) {
    const Refusal& r = GetParam();
    ASSERT_GT(padded_progress().size(), 600u);
    TempDir work;
    const std::string folder = work.file("data"), after = work.file("after");
    fs::create_directories(folder);
    fs::create_directories(after);
    work.write("script.txt", play_level(5));
    const crash::Captured run =
        r.run(crash::game_args(work.file("script.txt"), folder), folder, after, r.original);
    if (run.status == crash::setup_failed) GTEST_SKIP() << run.err;
    expect_played_on_and_kept(run, after, r.original, r.others);
}

INSTANTIATE_TEST_SUITE_P(ProgressCrash, SaveRefused, ::testing::ValuesIn(refusals),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
