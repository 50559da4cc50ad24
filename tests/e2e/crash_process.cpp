/*
 * Runs a program in a child process and reports how it ended. There are two routes. The pid from
 * `start` has to be handed to `kill_after` or `wait_for`, which reap it, while the output goes to
 * files. `run_confined` does everything in one call: its child sets up the confinement, forks the
 * program, and passes the program's status on as its own exit code while the parent drains two
 * pipes. Forked children leave by `execv` or `_exit`, so they do not run on into the caller's
 * code.
 */
#include "crash_process.h"

#include "game_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace crash {

namespace {

// `execv` does no PATH search, so `args[0]` must be a path. It returns only on failure, which is
// reported as status 127.
[[noreturn]] void exec(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

// Writes straight to descriptor 2, because the `_exit` that follows would not flush a buffered
// stream. Under `run_confined` that descriptor is the pipe read into `Captured::err`.
void say(const std::string& text) {
    const std::string line = text + "\n";
    (void)!::write(2, line.data(), line.size());
}

[[noreturn]] void fail_setup(const std::string& what) {
    say("confinement: " + what + ": " + std::strerror(errno));
    ::_exit(setup_failed);
}

// In the child that owns the confinement: sets it up, runs the game, keeps its files.
[[noreturn]] void confine_and_run(const std::vector<std::string>& args, const Confinement& c) {
    // Without a tmpfs size there is no mount at all: `fill` then works on the real folder, and
    // `read_only` has no effect.
    if (!c.tmpfs_size.empty()) {
        if (::unshare(CLONE_NEWNS) != 0) fail_setup("unshare(CLONE_NEWNS)");
        // Mounts made here must not reach the rest of the machine.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            fail_setup("making / private");
        const std::string options = "size=" + c.tmpfs_size;
        if (::mount("tmpfs", c.folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
            fail_setup("mounting a tmpfs on " + c.folder);
    }
    // Has to come after the mount, which would hide files written earlier, and before the
    // read-only remount, which would refuse them.
    std::string why;
    if (c.fill && !c.fill(c.folder, why)) {
        errno = 0;
        say("confinement: " + why);
        ::_exit(setup_failed);
    }
    if (c.read_only && !c.tmpfs_size.empty() &&
        ::mount(nullptr, c.folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        fail_setup("remounting " + c.folder + " read-only");
    // A second process, because this one must outlive the game to copy files out of the tmpfs.
    const pid_t game = ::fork();
    if (game < 0) fail_setup("fork");
    if (game == 0) {
        // As a player's shell starts it, whatever this process was started with.
        ::signal(SIGXFSZ, SIG_DFL);
        // Set after the fork, so the limit binds the game and not the copying below. Soft and hard
        // limits are equal, and both survive `execv`.
        if (c.file_size_limit > 0) {
            const rlimit limit{c.file_size_limit, c.file_size_limit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
        }
        exec(args);
    }
    const int status = wait_for(game);
    // A folder that cannot be opened gives no entries, and the exit status stays the game's
    // whatever the copying meets.
    if (!c.copy_after_to.empty()) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(c.folder, ec))
            fs::copy(entry.path(), fs::path(c.copy_after_to) / entry.path().filename(),
                     fs::copy_options::overwrite_existing | fs::copy_options::recursive, ec);
    }
    ::_exit(status);
}

}  // namespace

std::vector<std::string> game_args(const std::string& script_path, const std::string& data_dir) {
    return {game_binary(), "--headless", "--script", script_path, "--trace",    "-",
            "--data-dir",  data_dir,     "--seed",   "1",         "--platform", "android"};
}

pid_t start(const std::vector<std::string>& args, const std::string& out_path,
            const std::string& err_path) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    // Files need no reader: the output written before a kill stays there, and no full pipe can
    // block the process.
    const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(127);
    exec(args);
}

int wait_for(pid_t pid) {
    int status = 0;
    // A signal to the caller only restarts the wait; another error, such as a pid that is not a
    // child, gives -1.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // Exit code 3 gives 3; death by SIGKILL (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int kill_after(pid_t pid, double seconds) {
    // Where the kernel lacks this call the descriptor is negative, and the fallback sleeps the
    // full time.
    const int fd = int(::syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
        // Becomes readable when the process ends, so a run that ends early is not waited out.
        pollfd p{fd, POLLIN, 0};
        // 1.5 seconds becomes 1500000000 ns, split into 1 s and 500000000 ns.
        const long ns = long(seconds * 1e9);
        timespec timeout{ns / 1000000000, ns % 1000000000};
        while (::ppoll(&p, 1, &timeout, nullptr) < 0 && errno == EINTR) {
        }
        ::close(fd);
    } else {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
    ::kill(pid, SIGKILL);  // a process that has ended stays a zombie until waited for
    return wait_for(pid);
}

Captured run_confined(const std::vector<std::string>& args, const Confinement& c) {
    Captured result;
    int out[2], err[2];
    // Close-on-exec drops the original pipe ends in the game; the copies `dup2` puts on 1 and 2 do
    // not carry the flag. A failure here returns the initial status, -1.
    if (::pipe2(out, O_CLOEXEC) != 0) return result;
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return result;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        confine_and_run(args, c);
    }
    ::close(out[1]);
    ::close(err[1]);
    if (pid < 0) {
        ::close(out[0]);
        ::close(err[0]);
        return result;
    }
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* into[2] = {&result.out, &result.err};
    int open_pipes = 2;
    // Both pipes are drained together: a program blocked on a full error pipe would never finish
    // the output being read. The parent's write ends are closed by now, or end of file would not
    // come.
    while (open_pipes > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                into[i]->append(buf, size_t(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                // `poll` skips negative descriptors, so the finished pipe stays in its slot
                // without waking the loop.
                fds[i].fd = -1;
                --open_pipes;
            }
        }
    }
    for (const pollfd& p : fds)
        if (p.fd >= 0) ::close(p.fd);
    result.status = wait_for(pid);
    return result;
}

}  // namespace crash
