#pragma once
// Runs the game on a long script while watching it: reads the trace from a
// pipe as it comes and samples the child's memory from /proc between reads.
// (run_game waits for the child and keeps the whole trace; a monkey run
// needs neither.)
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace monkey_e2e {

struct MemorySample {
    long frame = 0;   // the frame of the last trace line read before it
    long rss_kb = 0;  // VmRSS
    long hwm_kb = 0;  // VmHWM
};

struct WatchedRun {
    int status = -1;
    std::string err;
    long last_frame = 0;
    std::vector<MemorySample> memory;
};

struct WatchOptions {
    std::string binary;
    std::string script_path;
    std::string data_dir;
    std::string platform;
    unsigned long seed = 1;
    std::string err_path;          // where the child's standard error goes
    std::vector<std::string> env;  // NAME=value, besides this process's own environment
};

// `on_line` sees every trace line, without its line end.
WatchedRun run_watched(const WatchOptions& options,
                       const std::function<void(std::string_view)>& on_line);

}  // namespace monkey_e2e
