#pragma once
// Runs the game in ways game_run.h cannot: started and killed at a chosen
// moment, with a limit on the size of the files it writes, or with its data
// folder on a small, read-only or full file system of its own.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace crash {

// The command line of a headless automation run on Android, its trace on standard output.
std::vector<std::string> game_args(const std::string& script_path, const std::string& data_dir);

// Starts `args` with standard output and error in the given files; -1 if it could not start.
pid_t start(const std::vector<std::string>& args, const std::string& out_path,
            const std::string& err_path);
// Waits for the process: its exit status, or 128 + the signal that ended it.
int wait_for(pid_t pid);
// Kills the process with SIGKILL once `seconds` have passed, unless it has ended
// by then; waits for it either way and gives its status as wait_for does.
int kill_after(pid_t pid, double seconds);

struct Captured {
    int status = -1;
    std::string out, err;
};

struct Confinement {
    // A limit on the size of every file the game writes (RLIMIT_FSIZE); 0 for
    // none. The game starts with SIGXFSZ at its default, which ends a process
    // that writes past the limit unless it ignores the signal itself.
    unsigned long file_size_limit = 0;
    // If set, `folder` becomes a fresh tmpfs of this size in a mount namespace
    // of the game's own; `fill` prepares it (as the game will find it) and
    // may return false with `why` set.
    std::string tmpfs_size;
    std::string folder;
    std::function<bool(const std::string& folder, std::string& why)> fill;
    bool read_only = false;
    // Where the folder's files are copied once the game has ended, for the
    // test to look at (the tmpfs goes away with its namespace).
    std::string copy_after_to;
};

// Runs `args` to its end under `c`, standard output and error through pipes
// (a file-size limit does not apply to them). status is `setup_failed` when the
// confinement could not be set up; the reason is then in err.
Captured run_confined(const std::vector<std::string>& args, const Confinement& c);
inline constexpr int setup_failed = 99;

}  // namespace crash
