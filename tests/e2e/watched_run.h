#pragma once
// Runs the game on a script while watching it: reads the trace from a pipe
// as it comes, samples the child's memory from /proc between reads, and
// takes its resource use at the end. (run_game waits for the child and
// keeps the whole trace; the monkey run and the benchmarks need neither.)
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace watched {

struct MemorySample {
    long frame = 0;   // the frame of the last trace line read before it
    long rss_kb = 0;  // VmRSS
    long hwm_kb = 0;  // VmHWM
    // CPU time of all its threads so far, from the scheduler: exact where the
    // rusage at the end also counts start-up and exit.
    long long cpu_ns = -1;
};

struct WatchedRun {
    int status = -1;
    std::string err;
    long last_frame = 0;
    std::vector<MemorySample> memory;
    double cpu_s = 0;  // user and system time of the whole run
    long peak_kb = 0;  // largest resident set, as wait4 gives it
};

struct WatchOptions {
    std::string binary;
    std::string script_path;
    std::string data_dir;
    std::string platform;
    unsigned long seed = 1;
    bool headless = true;  // else in a window, on the display of the environment
    std::string err_path;  // where the child's standard error goes
};

// `on_line` sees every trace line, without its line end.
WatchedRun run_watched(const WatchOptions& options,
                       const std::function<void(std::string_view)>& on_line);

// The same for any program: `args` starts with its path; its standard output
// is read line by line.
WatchedRun run_program(const std::vector<std::string>& args, const std::string& err_path,
                       const std::function<void(std::string_view)>& on_line);

}  // namespace watched
