/*
 * Starts a program with its standard output on a pipe and hands each line to a callback as it
 * arrives, while sampling the child's memory and CPU time from /proc. run_watched() only builds
 * the game's command line; run_program() does the work for both. The order matters: the pipe is
 * read to its end, then the child is reaped, and only then are its resource use, exit status and
 * error file collected.
 */
#include "watched_run.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace watched {

namespace {

// VmRSS and VmHWM of a live process, in kB; false once it is gone or a zombie.
bool sample(pid_t pid, MemorySample& out) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long value = 0;
    bool rss = false, hwm = false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        // Lines whose value is not a number, such as the process name, fail here and are skipped.
        if (!(s >> key >> value)) continue;
        if (key == "VmRSS:") rss = true, out.rss_kb = value;
        if (key == "VmHWM:") hwm = true, out.hwm_kb = value;
    }
    // A zombie still has a status file but no memory lines in it, so both have to be found.
    if (!(rss && hwm)) return false;
    std::error_code ec;
    long long cpu = 0;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream stat(task.path() / "schedstat");
        long long ns = 0;
        // The first number in schedstat is the time spent on the CPU in nanoseconds. A thread
        // whose file cannot be read adds nothing.
        if (stat >> ns) cpu += ns;
    }
    if (!ec) out.cpu_ns = cpu;
    return true;
}

// The frame number of a trace line, or -1 when it does not start with F: "F12 sound" gives 12. The
// copy is needed because strtol wants a terminated string.
long frame_of(std::string_view line) {
    if (line.size() < 2 || line[0] != 'F') return -1;
    return std::strtol(std::string(line.substr(1, line.find(' '))).c_str(), nullptr, 10);
}

}  // namespace

WatchedRun run_watched(const WatchOptions& options,
                       const std::function<void(std::string_view)>& on_line) {
    std::vector<std::string> args = {options.binary,
                                     "--script",
                                     options.script_path,
                                     "--trace",
                                     "-",
                                     "--data-dir",
                                     options.data_dir,
                                     "--platform",
                                     options.platform,
                                     "--seed",
                                     std::to_string(options.seed)};
    if (options.headless) args.push_back("--headless");
    return run_program(args, options.err_path, on_line);
}

WatchedRun run_program(const std::vector<std::string>& program_args, const std::string& err_path,
                       const std::function<void(std::string_view)>& on_line) {
    WatchedRun run;
    std::vector<std::string> args = program_args;
    std::vector<char*> argv;
    // These pointers lead into the strings of `args`, which must stay unchanged until the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipe_fds[2];
    // Close-on-exec keeps both pipe ends out of the child; the copy made as descriptor 1 stays
    // open there.
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or the read below would never see the end of the output.
    close(pipe_fds[1]);
    if (spawned != 0) {
        close(pipe_fds[0]);
        return run;
    }

    std::string pending;
    char buf[1 << 16];
    for (;;) {
        pollfd p{pipe_fds[0], POLLIN, 0};
        // Between reads, and every few milliseconds of a long quiet stretch.
        const int ready = poll(&p, 1, 5);
        if (ready < 0 && errno == EINTR) continue;
        if (ready > 0) {
            // Zero bytes means that every write end is closed, and this ends the loop.
            const ssize_t n = read(pipe_fds[0], buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            pending.append(buf, size_t(n));
            size_t start = 0;
            for (size_t nl; (nl = pending.find('\n', start)) != std::string::npos; start = nl + 1) {
                // The view points into `pending`, which is erased after the loop, so a callback
                // that keeps a line must copy it. From "F1 a\nF2" it gets "F1 a", and "F2" waits
                // for the next read.
                const std::string_view line(pending.data() + start, nl - start);
                if (const long f = frame_of(line); f > run.last_frame) run.last_frame = f;
                on_line(line);
            }
            pending.erase(0, start);
        }
        MemorySample m;
        m.frame = run.last_frame;
        if (sample(pid, m)) run.memory.push_back(m);
    }
    // Output that ends without a newline still reaches the callback.
    if (!pending.empty()) on_line(pending);
    close(pipe_fds[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    run.cpu_s = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.peak_kb = usage.ru_maxrss;
    // A child killed by a signal gets 128 plus its number, as in a shell: SIGABRT, 6, gives 134.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(err_path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    run.err = s.str();
    return run;
}

}  // namespace watched
