/*
 * Starts the game as a child process on a script file, waits for it to end and turns its trace
 * into lines that tests can query. run_game does the launch inside a temporary folder and returns
 * a GameRun holding the exit status and both outputs. The query methods then pick a frame, filter
 * the lines by a marker word and hand them to parse_fields for the key=value pairs. TempDir owns
 * the folders on disk, and GameCopy builds on it to hold a private copy of the game.
 */
#include "game_run.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// "F12 screen title" gives 12. A line that does not start with F gives -1, which no real frame
// uses.
long frame_of(std::string_view line) {
    if (line.empty() || line[0] != 'F') return -1;
    return std::strtol(std::string(line.substr(1, line.find(' '))).c_str(), nullptr, 10);
}

}  // namespace

// Walks the line once from left to right. In "F5 obj o_music frame=0" the first three words have
// no '=' and are skipped, leaving frame -> 0. If a key is repeated the last value wins.
Fields parse_fields(std::string_view line) {
    Fields out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const size_t eq = line.find('=', i);
        const size_t sp = line.find(' ', i);
        if (eq == std::string_view::npos) break;
        if (sp != std::string_view::npos && sp < eq) {  // a word without '='
            i = sp + 1;
            continue;
        }
        const std::string key(line.substr(i, eq - i));
        i = eq + 1;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    const char e = line[++i];
                    // Here i stands on the x, so two hex digits must follow; "\x41" becomes "A"
                    // and i moves past all three characters.
                    if (e == 'x' && i + 2 < line.size()) {
                        value += char(std::stoi(std::string(line.substr(i + 1, 2)), nullptr, 16));
                        i += 3;
                        continue;
                    }
                    value += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
                    ++i;
                    continue;
                }
                value += line[i++];
            }
            ++i;
        } else {
            while (i < line.size() && line[i] != ' ') value += line[i++];
        }
        out[key] = value;
    }
    return out;
}

bool GameRun::has(std::string_view line) const {
    for (const auto& l : lines)
        if (l == line) return true;
    return false;
}

std::vector<std::string> GameRun::with(std::string_view part) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
}

namespace {

// The frame of the last line holding `marker`, or `frame` itself.
long pick_frame(const std::vector<std::string>& lines, std::string_view marker, long frame) {
    // Frame numbers are never negative, so -1 can mean "the last one". If no line holds the marker
    // the result is -1 too, and callers find nothing because they test for the marker again.
    if (frame >= 0) return frame;
    long last = -1;
    for (const auto& l : lines)
        if (l.find(marker) != std::string::npos) last = frame_of(l);
    return last;
}

}  // namespace

std::vector<Fields> GameRun::objects(std::string_view kind, long frame) const {
    // The frame is chosen by the global line, not by the kind asked for. A last dump without such
    // objects thus gives an empty list instead of objects from an older dump.
    const long f = pick_frame(lines, " global ", frame);
    std::vector<Fields> out;
    // The spaces on both sides keep o_level from matching a longer name such as o_levels.
    const std::string marker = " obj " + std::string(kind) + " ";
    for (const auto& l : lines)
        if (frame_of(l) == f && l.find(marker) != std::string::npos) out.push_back(parse_fields(l));
    return out;
}

Fields GameRun::object(std::string_view kind, long frame) const {
    auto all = objects(kind, frame);
    // EXPECT does not stop the test. The caller gets empty Fields, and a following at() throws
    // std::out_of_range.
    EXPECT_FALSE(all.empty()) << "no " << kind << " in the dump\n" << out;
    return all.empty() ? Fields{} : all.front();
}

Fields GameRun::global(long frame) const {
    const long f = pick_frame(lines, " global ", frame);
    for (const auto& l : lines)
        if (frame_of(l) == f && l.find(" global ") != std::string::npos) return parse_fields(l);
    ADD_FAILURE() << "no dump in the trace\n" << out;
    return {};
}

Fields GameRun::texts(long frame) const {
    const long f = pick_frame(lines, " texts ", frame);
    for (const auto& l : lines)
        if (frame_of(l) == f && l.find(" texts ") != std::string::npos) return parse_fields(l);
    ADD_FAILURE() << "no dump in the trace\n" << out;
    return {};
}

std::vector<std::string> GameRun::flags(long frame) const {
    const long f = pick_frame(lines, " flags ", frame);
    for (const auto& l : lines) {
        if (frame_of(l) != f) continue;
        const size_t at = l.find(" flags ");
        if (at == std::string::npos) continue;
        std::vector<std::string> out;
        // 7 is the length of " flags ", so the stream starts at the first item of the
        // comma-separated list.
        std::stringstream s(l.substr(at + 7));
        std::string item;
        while (std::getline(s, item, ',')) out.push_back(item);
        return out;
    }
    ADD_FAILURE() << "no dump in the trace\n" << out;
    return {};
}

std::vector<std::string> GameRun::draws(long frame) const {
    const long f = pick_frame(lines, " draw ", frame);
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (frame_of(l) == f && l.find(" draw ") != std::string::npos) out.push_back(l);
    return out;
}

std::string game_binary() {
    const char* other = std::getenv("GAME_TEST_BINARY");
    return other && *other ? other : GAME_BINARY;
}

// Everything the child wrote is read before the return, because work deletes its folder then. A
// test that needs saved data to outlast one run must pass its own data_dir.
GameRun run_game(const std::string& script, const RunOptions& options) {
    TempDir work;
    std::string data_dir = options.data_dir;
    if (data_dir.empty()) {
        data_dir = work.file("data");
        fs::create_directories(data_dir);
    }
    work.write("script.txt", script);
    std::vector<std::string> args = {options.binary.empty() ? game_binary() : options.binary};
    if (options.headless) args.push_back("--headless");
    args.insert(args.end(), {"--script", work.file("script.txt"), "--trace", "-", "--data-dir",
                             data_dir, "--seed", "1"});
    if (!options.platform.empty()) args.insert(args.end(), {"--platform", options.platform});
    if (!options.settings.empty()) args.insert(args.end(), {"--settings", options.settings});
    args.insert(args.end(), options.extra_args.begin(), options.extra_args.end());

    // argv points into the strings of args, so args must not change from here until the spawn.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string out_path = work.file("out.txt"), err_path = work.file("err.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output goes to files, not pipes, so the child cannot block on a full pipe while waitpid
    // waits for it.
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    GameRun run;
    // If the spawn fails, status keeps its initial -1. A normal exit gives the exit code; death by
    // a signal gives 128 plus its number, for example 134 for signal 6.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = slurp(out_path);
    run.err = slurp(err_path);
    std::stringstream s(run.out);
    std::string line;
    while (std::getline(s, line)) run.lines.push_back(line);
    return run;
}

TempDir::TempDir() {
    // mkdtemp replaces the six X in place, so it needs a writable string, and the path is stored
    // only afterwards.
    std::string tmpl = (fs::temp_directory_path() / "queharia-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form reports failure without throwing, which a destructor must not do.
    fs::remove_all(path_, ec);
}

void TempDir::write(std::string_view name, std::string_view content) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out << content;
}

std::string TempDir::read(std::string_view name) const {
    return exists(name) ? slurp(file(name)) : "";
}

bool TempDir::exists(std::string_view name) const {
    return fs::exists(file(name));
}

// The tap takes two frames, press and release, so leave_title(3) ends in frame 5. With 0 no frames
// line is written.
std::string leave_title(int frames) {
    std::string s = "tap 300 500\n";
    if (frames > 0) s += "frames " + std::to_string(frames) + "\n";
    return s;
}

// Copies the built game, whatever GAME_TEST_BINARY says. The assets folder goes beside the binary,
// as in the build folder.
GameCopy::GameCopy() : dir_(std::make_unique<TempDir>()) {
    const fs::path built = fs::path(GAME_BINARY).parent_path();
    fs::copy_file(GAME_BINARY, binary());
    fs::permissions(binary(), fs::perms::owner_all);
    fs::copy(built / "assets", assets(), fs::copy_options::recursive);
}

// Defined here, where TempDir is complete, as unique_ptr needs in order to delete it.
GameCopy::~GameCopy() = default;

std::string GameCopy::binary() const {
    return dir_->file("queharia");
}

std::string GameCopy::assets() const {
    return dir_->file("assets");
}
