#pragma once
// Long scripts that play every option of a run of levels in one process, going
// on through the result panel (retry, repeat, next level) from one play to the
// next, and the frames at which each play is to be looked at.
#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "level_script.h"

namespace playthrough {

enum class Way { retry, repeat, next };

struct Play {
    int level = 0, option = 0;
    bool right = false;
    Way way = Way::retry;
    std::string outcome;  // as the platform shows it
    long first = 0;       // first frame of the play's level screen
    long answered = 0;    // the release in the band of the option
    long typed = 0;       // the first frame that shows the whole typed outcome
    long ready = 0;       // the release on the ready button
    long left = 0;        // the release on the result button that leads on
};

// Frame-numbered commands: a pointer command takes its frame, and a dump or a
// draws list is written after it.
class Timeline {
  public:
    explicit Timeline(const level_e2e::Script& start) : text_(start.text), frame_(start.frame) {}

    void pointer(long frame, const std::string& command) {
        Slot& s = slot(frame);
        if (!s.pointer.empty())
            throw std::logic_error("frame " + std::to_string(frame) + " has two pointer commands");
        s.pointer = command;
    }
    void tap(long down_frame, double x, double y) {
        pointer(down_frame, command("down", x, y));
        pointer(down_frame + 1, command("up", x, y));
    }
    void dump(long frame) { slot(frame).dump = true; }
    void draws(long frame) { slot(frame).draws = true; }
    void shot(long frame, const std::string& file) { slot(frame).shot = file; }
    // Runs every frame up to `frame`.
    void until(long frame) { slot(frame); }

    std::string script() const {
        std::string out = text_;
        long at = frame_;
        for (const auto& [f, s] : slots_) {
            const long idle = f - at - (s.pointer.empty() ? 0 : 1);
            if (idle > 0) out += "frames " + std::to_string(idle) + "\n";
            if (!s.pointer.empty()) out += s.pointer + "\n";
            if (s.dump) out += "dump\n";
            if (s.draws) out += "draws\n";
            if (!s.shot.empty()) out += "shot " + s.shot + "\n";
            at = f;
        }
        return out;
    }

    static std::string command(const char* what, double x, double y) {
        std::ostringstream s;
        s << what << ' ' << x << ' ' << y;
        return s.str();
    }

  private:
    struct Slot {
        std::string pointer;
        bool dump = false, draws = false;
        std::string shot;
    };
    Slot& slot(long frame) {
        if (frame <= frame_) throw std::logic_error("frame " + std::to_string(frame) + " has run");
        return slots_[frame];
    }
    std::string text_;
    long frame_;
    std::map<long, Slot> slots_;
};

// The trace of one run, by frame.
class Trace {
  public:
    explicit Trace(const GameRun& run) {
        for (const std::string& l : run.lines)
            if (!l.empty() && l[0] == 'F') by_frame_[std::stol(l.substr(1))].push_back(l);
    }
    const std::vector<std::string>& at(long frame) const {
        static const std::vector<std::string> none;
        const auto it = by_frame_.find(frame);
        return it == by_frame_.end() ? none : it->second;
    }
    // Lines holding `part` in frames `from` to `to`.
    std::vector<std::string> between(long from, long to, std::string_view part) const {
        std::vector<std::string> out;
        for (auto it = by_frame_.lower_bound(from); it != by_frame_.end() && it->first <= to; ++it)
            for (const std::string& l : it->second)
                if (l.find(part) != std::string::npos) out.push_back(l);
        return out;
    }
    std::vector<std::string> in(long frame, std::string_view part) const {
        return between(frame, frame, part);
    }
    Fields global(long frame) const { return first(frame, " global "); }
    Fields texts(long frame) const { return first(frame, " texts "); }
    // The outcome's lines drawn in one frame, top to bottom.
    std::vector<std::string> outcome_lines(long frame) const {
        std::vector<std::string> out;
        for (const std::string& l :
             in(frame, " draw text f_gd_a color=404040 halign=center valign=middle x=300 "))
            out.push_back(level_e2e::drawn_text(l));
        return out;
    }

  private:
    Fields first(long frame, std::string_view part) const {
        const auto lines = in(frame, part);
        return lines.empty() ? Fields{} : parse_fields(lines.front());
    }
    std::map<long, std::vector<std::string>> by_frame_;
};

// The first count of the typewriter at which `outcome` shows whole, with the
// trailing space of its last word, is its length plus one; the count in the
// k-th frame after the answer is the whole part of 0.8 * (k + 1).
inline long frames_to_type(const std::string& outcome) {
    const long whole = long(level_e2e::chars(outcome)) + 1;
    return (whole * 10 + 7) / 8 - 1;
}

// The record's field as the platform shows it: the iOS variant where there is one.
inline std::string shown(const level_e2e::Record& rec, const std::string& field, bool ios) {
    if (ios && rec.count(field + "_ios")) return rec.at(field + "_ios");
    const auto it = rec.find(field);
    return it == rec.end() ? "(no " + field + " in the record)" : it->second;
}

using level_e2e::band_y, level_e2e::ready_x, level_e2e::ready_y, level_e2e::menu_x,
    level_e2e::menu_y, level_e2e::next_x, level_e2e::next_y, level_e2e::repeat_x,
    level_e2e::repeat_y, level_e2e::Record, level_e2e::Script;

struct Job {
    std::string platform;
    std::vector<Play> plays;
    std::string script;
    long after = 0;       // the frame after the last play that shows where it led
    int after_level = 0;  // the level opened there, unless it ends in the menu
    bool ends_in_menu = false;
    GameRun run;
};

// Plays each level's wrong options first, leaving by the retry button, then its
// right ones, leaving by the repeat button and, after the last, by the next-level
// button; so one process goes through the whole run of levels.
// With `shot` named, each level's first play is also saved as a picture there,
// once its outcome is typed.
// `start` is what the script does before, ending on the title screen.
inline Job plan(const std::string& platform, const std::vector<int>& levels,
                const std::map<int, Record>& records, const std::map<int, int>& key,
                const std::string& shot = "", Script start = {}) {
    const bool ios = platform == "ios";
    const long delay = ios ? 25 : 20;
    Job job{platform};
    start.open_level(levels.front());
    Timeline t(start);
    long first = start.level_first;
    for (int level : levels) {
        const auto right_one = key.find(level);
        std::vector<int> order;
        for (bool right : {false, true})
            for (int k = 1; k <= 4; ++k)
                if ((right_one == key.end() || right_one->second == k) == right) order.push_back(k);
        for (size_t i = 0; i < order.size(); ++i) {
            Play p;
            p.level = level;
            p.option = order[i];
            p.right = right_one == key.end() || right_one->second == p.option;
            p.way = i + 1 < order.size() ? (p.right ? Way::repeat : Way::retry) : Way::next;
            p.outcome = shown(records.at(level), "a" + std::to_string(p.option), ios);
            p.first = first;
            p.answered = first + 14;  // the screen's 15th frame, the first that takes answers
            t.pointer(p.answered - 1, Timeline::command("down", 300, band_y[p.option]));
            t.draws(p.answered - 1);
            t.pointer(p.answered, Timeline::command("up", 300, band_y[p.option]));
            t.dump(p.answered);
            t.draws(p.answered);
            p.typed = p.answered + frames_to_type(p.outcome);
            if (p.typed - 1 > p.answered) t.draws(p.typed - 1);
            t.draws(p.typed);
            if (!shot.empty() && i == 0) t.shot(p.typed, shot);
            // The ready button rests on the bottom edge 22 frames after it is made.
            p.ready = p.answered + delay + 24;
            t.tap(p.ready - 1, ready_x, ready_y);
            // Leaving after the whole outcome has been seen: in the frame of the release
            // on the next-level button the old screen already draws the next level.
            p.left = std::max(p.ready + 5, p.typed + 1);
            const bool repeat = p.way == Way::repeat;
            t.tap(p.left - 1, repeat ? repeat_x : next_x, repeat ? repeat_y : next_y);
            job.plays.push_back(p);
            first = p.left + 1;
        }
    }
    const Play& last = job.plays.back();
    if (last.level == 100 && !ios) {
        // The next-level button never wakes there: the menu leads on.
        t.tap(last.left + 1, menu_x, menu_y);
        job.after = last.left + 3;
        job.ends_in_menu = true;
        t.until(job.after);
    } else {
        job.after = last.left + 1;
        job.after_level = std::min(last.level + 1, 100);
        t.dump(job.after);
    }
    job.script = t.script();
    return job;
}

// Runs of consecutive levels with a record, at most `most` a run: one process each.
inline std::vector<std::vector<int>> runs_of(const std::map<int, Record>& records, size_t most) {
    std::vector<std::vector<int>> runs;
    int previous = -1;
    for (const auto& [level, rec] : records) {
        if (level < 1 || level > 100) continue;
        if (runs.empty() || level != previous + 1 || runs.back().size() == most)
            runs.emplace_back();
        runs.back().push_back(level);
        previous = level;
    }
    return runs;
}

}  // namespace playthrough
