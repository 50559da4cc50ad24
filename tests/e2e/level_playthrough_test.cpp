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

// Passed to runs_of to split the levels; every group it returns becomes one job on each platform.
constexpr size_t levels_per_run = 10;

// Builds a whole trace line, so that at(120, "screen r_level") equals "F120 screen r_level" and
// lists of lines can be compared outright.
std::string at(long frame, const std::string& rest) {
    return "F" + std::to_string(frame) + " " + rest;
}

// Adds no separator: the drawn lines carry their own spaces.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l;
    return out;
}

// Compares one play with what the plan foresaw. Sounds and writes are compared as complete lists
// over the play, so an extra, missing or misplaced one fails as well as a wrong one.
void check_play(const Job& job, const Trace& tr, const Play& p) {
    const bool phone = job.platform != "other";
    // At level 100 the next-level button never wakes outside iOS, so releasing on it must give no
    // sound, no write and no change of screen.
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

    // Frame 0 of the picture belongs to the open question; from the answer on the frame number is
    // that of the option taken.
    const std::string picture = "s_" + std::to_string(p.level);
    for (const auto& [frame, frame_shown] :
         {std::pair{f - 1, 0}, std::pair{f, p.option}, std::pair{p.typed, p.option}})
        EXPECT_TRUE(shows_level_picture(tr.in(frame, " draw "), picture, frame_shown))
            << where << "the picture in frame F" << frame - f << " of the answer";

    EXPECT_TRUE(tr.outcome_lines(f - 1).empty()) << where << "an outcome before the answer";
    // One empty line is expected here, unlike the frame before, where no outcome line is drawn at
    // all.
    EXPECT_EQ(tr.outcome_lines(f), std::vector<std::string>{""})
        << where << "nothing is typed in the frame of the answer";
    // Less than one character is added per frame, so one frame before the end just the closing
    // space is missing.
    EXPECT_EQ(joined(tr.outcome_lines(p.typed - 1)), p.outcome)
        << where << "all but the last space, " << p.typed - 1 - f << " frames after the answer";
    EXPECT_EQ(joined(tr.outcome_lines(p.typed)), p.outcome + " ")
        << where << "the whole outcome, " << p.typed - f << " frames after the answer";

    // In order of time: a right answer on a phone opens the following level at once, and the
    // next-level button later stores it as the current one. Level 7 gives "8 cleared 1" and then
    // "what level 8"; at level 100 nothing is left to open and the stored level stays 100.
    std::vector<std::string> writes;
    if (p.right && phone && p.level < 100)
        writes.push_back(at(f, "write juego.ini " + std::to_string(p.level + 1) + " cleared 1"));
    if (p.way == Way::next && !inert_next)
        writes.push_back(
            at(p.left, "write juego.ini what level " + std::to_string(std::min(p.level + 1, 100))));
    EXPECT_EQ(tr.between(p.first, p.left, " write "), writes) << where << "the store writes";

    // The search starts after the first frame, where the level's own screen line falls.
    EXPECT_TRUE(tr.between(p.first + 1, p.left, " screen ").empty()) << where << "left early";
    // Next, retry and repeat all lead to r_level, in the frame after the release.
    if (!inert_next) {
        EXPECT_EQ(tr.in(p.left + 1, " screen "),
                  std::vector<std::string>{at(p.left + 1, "screen r_level")})
            << where << "the result button led nowhere";
    }
}

// Checks where the job ended, which no following play would show: either the menu button was used,
// with its sound one frame before the screen opens and no write, or another level stands open and
// unanswered.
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
    // The level opened last may lie beyond the records, and then the placeholder question is
    // expected.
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

    const std::vector<std::vector<int>> runs = runs_of(records, levels_per_run);
    std::vector<Job> jobs;
    for (const char* platform : {"other", "android", "ios"})
        for (const auto& levels : runs) jobs.push_back(plan(platform, levels, records, key));

    // Each worker draws the next index from this counter, so no job is run twice. The vector no
    // longer grows once the threads start, and each result goes into its own element, so no lock
    // is needed.
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            // A fresh folder for each job keeps the store writes of one run out of the others.
            TempDir data;
            open_every_level(data);
            RunOptions options;
            options.platform = jobs[i].platform;
            options.data_dir = data.path();
            jobs[i].run = run_game(jobs[i].script, options);
        }
    };
    // hardware_concurrency() may return 0 when the number is unknown, hence the lower bound.
    const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < workers; ++i) threads.emplace_back(work);
    // The results are read only after every worker has finished; all checks stay on the main
    // thread.
    for (std::thread& th : threads) th.join();

    size_t plays = 0;
    for (const Job& job : jobs) {
        // A run that failed has no complete trace, so its checks would only bury the real error.
        ASSERT_EQ(job.run.status, 0) << job.platform << " levels " << job.plays.front().level
                                     << " to " << job.plays.back().level << "\n"
                                     << job.run.err;
        const Trace tr(job.run);
        for (const Play& p : job.plays) check_play(job, tr, p);
        check_after(job, tr, records);
        plays += job.plays.size();
    }
    // Guards the plan itself: an option left out of it would otherwise pass unnoticed.
    EXPECT_EQ(plays, 3 * 4 * records.size()) << "each option once on each platform kind";
}
