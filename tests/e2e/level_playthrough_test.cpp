// Every option of every level with a record, played on each platform kind: the
// verdict, its sound, the picture, the whole typed outcome, the store writes and
// the way on through the result panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "level_script.h"
#include "playthrough_plan.h"

using namespace level_e2e;
using namespace playthrough;

namespace {

constexpr size_t levels_per_run = 10;

std::string at(long frame, const std::string& rest) {
    return "F" + std::to_string(frame) + " " + rest;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l;
    return out;
}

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
Job plan(const std::string& platform, const std::vector<int>& levels,
         const std::map<int, Record>& records, const std::map<int, int>& key) {
    const bool ios = platform == "ios";
    const long delay = ios ? 25 : 20;
    Job job{platform};
    Script start;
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

void check_play(const Job& job, const Trace& tr, const Play& p) {
    const bool phone = job.platform != "other";
    const bool inert_next = p.way == Way::next && p.level == 100 && job.platform != "ios";
    const std::string where = job.platform + " level " + std::to_string(p.level) + " option " +
                              std::to_string(p.option) + ": ";
    const long f = p.answered;

    Fields g = tr.global(f);
    EXPECT_EQ(g["level"], std::to_string(p.level)) << where << "the level played";
    EXPECT_EQ(g["option"], std::to_string(p.option)) << where << "the option taken";
    EXPECT_EQ(g["correct"], p.right ? "1" : "0") << where << "the verdict";

    std::vector<std::string> sounds = {
        at(f, std::string("sound ") + (p.right ? "sou_correcto" : "sou_incorrecto") + " once 0"),
        at(p.ready, "sound sou_button once 0")};
    if (!inert_next) sounds.push_back(at(p.left, "sound sou_button once 0"));
    EXPECT_EQ(tr.between(p.first, p.left, " sound "), sounds) << where << "the sounds";

    const std::string picture = " draw picture s_" + std::to_string(p.level) + " ";
    for (const auto& [frame, frame_shown] :
         {std::pair{f - 1, 0}, std::pair{f, p.option}, std::pair{p.typed, p.option}})
        EXPECT_EQ(tr.in(frame, picture),
                  std::vector<std::string>{at(frame, picture.substr(1) +
                                                         "frame=" + std::to_string(frame_shown) +
                                                         " x=0 y=6 xscale=1 yscale=1 alpha=1 "
                                                         "layer=canvas")})
            << where << "the picture in frame F" << frame - f << " of the answer";

    EXPECT_TRUE(tr.outcome_lines(f - 1).empty()) << where << "an outcome before the answer";
    EXPECT_EQ(tr.outcome_lines(f), std::vector<std::string>{""})
        << where << "nothing is typed in the frame of the answer";
    EXPECT_EQ(joined(tr.outcome_lines(p.typed - 1)), p.outcome)
        << where << "all but the last space, " << p.typed - 1 - f << " frames after the answer";
    EXPECT_EQ(joined(tr.outcome_lines(p.typed)), p.outcome + " ")
        << where << "the whole outcome, " << p.typed - f << " frames after the answer";

    std::vector<std::string> writes;
    if (p.right && phone && p.level < 100)
        writes.push_back(at(f, "write juego.ini " + std::to_string(p.level + 1) + " cleared 1"));
    if (p.way == Way::next && !inert_next)
        writes.push_back(
            at(p.left, "write juego.ini what level " + std::to_string(std::min(p.level + 1, 100))));
    EXPECT_EQ(tr.between(p.first, p.left, " write "), writes) << where << "the store writes";

    EXPECT_TRUE(tr.between(p.first + 1, p.left, " screen ").empty()) << where << "left early";
    if (!inert_next) {
        EXPECT_EQ(tr.in(p.left + 1, " screen "),
                  std::vector<std::string>{at(p.left + 1, "screen r_level")})
            << where << "the result button led nowhere";
    }
}

void check_after(const Job& job, const Trace& tr, const std::map<int, Record>& records) {
    const Play& last = job.plays.back();
    const std::string where = job.platform + " after level " + std::to_string(last.level) + ": ";
    if (job.ends_in_menu) {
        EXPECT_TRUE(tr.between(last.left + 1, job.after - 1, " screen ").empty()) << where;
        EXPECT_EQ(tr.between(last.left + 1, job.after, " sound "),
                  std::vector<std::string>{at(job.after - 1, "sound sou_button once 0")})
            << where;
        EXPECT_EQ(tr.in(job.after, " screen "),
                  std::vector<std::string>{at(job.after, "screen r_levels")})
            << where << "the menu button";
        EXPECT_TRUE(tr.between(last.left + 1, job.after, " write ").empty()) << where;
        return;
    }
    Fields g = tr.global(job.after);
    EXPECT_EQ(g["level"], std::to_string(job.after_level)) << where << "the level opened";
    EXPECT_EQ(g["option"], "0") << where;
    const auto rec = records.find(job.after_level);
    EXPECT_EQ(tr.texts(job.after)["text"], rec == records.end()
                                               ? "This level is not completed"
                                               : shown(rec->second, "text", job.platform == "ios"))
        << where << "the question shown";
}

}  // namespace

TEST(Playthrough, EveryOptionOfEveryLevelOnEachPlatformKind) {
    const auto records = level_records();
    const auto key = answer_key();
    ASSERT_FALSE(records.empty());

    // Runs of consecutive levels, one process each.
    std::vector<std::vector<int>> runs;
    int previous = -1;
    for (const auto& [level, rec] : records) {
        if (level < 1 || level > 100) continue;
        if (runs.empty() || level != previous + 1 || runs.back().size() == levels_per_run)
            runs.emplace_back();
        runs.back().push_back(level);
        previous = level;
    }
    std::vector<Job> jobs;
    for (const char* platform : {"other", "android", "ios"})
        for (const auto& levels : runs) jobs.push_back(plan(platform, levels, records, key));

    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            TempDir data;
            open_every_level(data);
            RunOptions options;
            options.platform = jobs[i].platform;
            options.data_dir = data.path();
            jobs[i].run = run_game(jobs[i].script, options);
        }
    };
    const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < workers; ++i) threads.emplace_back(work);
    for (std::thread& th : threads) th.join();

    size_t plays = 0;
    for (const Job& job : jobs) {
        ASSERT_EQ(job.run.status, 0) << job.platform << " levels " << job.plays.front().level
                                     << " to " << job.plays.back().level << "\n"
                                     << job.run.err;
        const Trace tr(job.run);
        for (const Play& p : job.plays) check_play(job, tr, p);
        check_after(job, tr, records);
        plays += job.plays.size();
    }
    EXPECT_EQ(plays, 3 * 4 * records.size()) << "each option once on each platform kind";
}
