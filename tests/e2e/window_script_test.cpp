// A script played in a window, as a player's desktop runs it: SDL's dummy
// video driver gives a real window, renderer and event queue without a display.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "crash_process.h"
#include "game_run.h"

namespace {

// The environment of a windowed run without a display, for as long as it lives.
class DummyDisplay {
  public:
    DummyDisplay() {
        for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"}) {
            const char* was = std::getenv(name);
            saved_.push_back({name, was ? std::optional<std::string>(was) : std::nullopt});
            ::setenv(name, "dummy", 1);
        }
    }
    ~DummyDisplay() {
        for (const auto& [name, value] : saved_)
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The exit status once the process has ended, or nullopt if it is still
// running after `seconds` (it is then killed).
std::optional<int> ends_within(pid_t pid, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    crash::kill_after(pid, 0);
    return std::nullopt;
}

// Whether the process catches `signal`, waiting up to `seconds` for it to.
bool catches(pid_t pid, int signal, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("SigCgt:", 0) == 0 &&
                (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1))
                return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A long script, in a window and headless, stopped by SIGTERM (a session
// ending, a service manager) or SIGINT (Ctrl-C): the game quits at once, as
// an interactive run does, with status 0 and its trace whole.
TEST(WindowScript, ASignalToQuitEndsAScriptedRunCleanly) {
    DummyDisplay display;
    struct Case {
        bool headless;
        int signal;
        const char* name;
    } cases[] = {{false, SIGTERM, "a window, SIGTERM"},
                 {false, SIGINT, "a window, SIGINT"},
                 {true, SIGTERM, "headless, SIGTERM"}};
    for (const Case& c : cases) {
        TempDir work;
        // Four and a half hours at 60 frames a second; minutes headless.
        std::string script;
        for (int i = 0; i < 100; ++i) script += "frames 10000000\n";
        work.write("script.txt", script);
        std::vector<std::string> args = {game_binary(), "--script", work.file("script.txt"),
                                         "--trace",     "-",        "--data-dir",
                                         work.path(),   "--pace",   "60"};
        if (c.headless)
            args = {game_binary(), "--headless", "--script",   work.file("script.txt"),
                    "--trace",     "-",          "--data-dir", work.path()};
        const pid_t pid = crash::start(args, work.file("out.txt"), work.file("err.txt"));
        ASSERT_GT(pid, 0);
        // Once the game has a handler for it: before that the signal's default
        // would end it, as it ends any program still starting.
        ASSERT_TRUE(catches(pid, c.signal, 30)) << c.name << "\n" << slurp(work.file("err.txt"));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(pid, c.signal);
        // Unhandled, the script runs for hours; the bound leaves room for a
        // sanitizer's exit checks on a busy machine.
        const std::optional<int> status = ends_within(pid, 30);
        ASSERT_TRUE(status) << c.name << ": still running 30 s after the signal\n"
                            << slurp(work.file("err.txt"));
        EXPECT_EQ(*status, 0) << c.name << "\n" << slurp(work.file("err.txt"));
        const std::string trace = slurp(work.file("out.txt"));
        EXPECT_EQ(trace.rfind("F1 screen title\n", 0), 0u) << c.name << ":\n" << trace;
    }
}

struct Png {
    int w = 0, h = 0;
    std::vector<Uint32> pixels;
};

Png load_png(const std::string& path) {
    Png p;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* argb =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!argb) return p;
    p.w = argb->w;
    p.h = argb->h;
    for (int y = 0; y < p.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        p.pixels.insert(p.pixels.end(), row, row + p.w);
    }
    SDL_FreeSurface(argb);
    return p;
}

// A shot is the canvas at 600 x 1024 times --scale, whatever shape the window
// has taken since it opened (here full screen, which is the dummy display's
// 1024 x 768): the picture a headless run of the same script saves.
TEST(WindowScript, AShotIsTheCanvasAtItsScaleWhateverTheWindowsShape) {
    DummyDisplay display;
    ASSERT_EQ(SDL_Init(0), 0);
    for (const char* scale : {"1", "0.5", "1.5"}) {
        TempDir work;
        std::string script = "tap 300 40\nframes 20\n";
        const std::string window_shot = work.file("window.png"),
                          headless_shot = work.file("headless.png");
        RunOptions window;
        window.headless = false;
        window.extra_args = {"--scale", scale};
        const GameRun w = run_game(
            script + "shot " + window_shot + "\nkey f11\nframes 2\nshot " + window_shot + "\n",
            window);
        ASSERT_EQ(w.status, 0) << w.err;
        ASSERT_EQ(w.count(" fullscreen on"), 1u) << w.out;
        RunOptions headless;
        headless.extra_args = {"--scale", scale};
        const GameRun h =
            run_game(script + "key f11\nframes 2\nshot " + headless_shot + "\n", headless);
        ASSERT_EQ(h.status, 0) << h.err;
        const Png a = load_png(window_shot), b = load_png(headless_shot);
        const double s = std::stod(scale);
        EXPECT_EQ(a.w, int(std::lround(600 * s))) << "--scale " << scale;
        EXPECT_EQ(a.h, int(std::lround(1024 * s))) << "--scale " << scale;
        ASSERT_EQ(a.w, b.w) << "--scale " << scale;
        ASSERT_EQ(a.h, b.h) << "--scale " << scale;
        int worst = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i)
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(int((a.pixels[i] >> shift) & 0xff) -
                                                 int((b.pixels[i] >> shift) & 0xff)));
        EXPECT_LE(worst, 2) << "--scale " << scale << ": the window's shot differs";
    }
    SDL_Quit();
}

}  // namespace
