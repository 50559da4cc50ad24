#pragma once
// Runs the real game binary in automation mode and reads its trace.
//
//   TempDir data;                                   // an empty data folder
//   GameRun run = run_game("tap 300 500\nframes 20\ndump\n", {.data_dir = data.path()});
//   EXPECT_TRUE(run.has("F2 screen r_levels"));
//   auto buttons = run.objects("o_level");          // from the last dump
//   EXPECT_EQ(buttons[0].at("locked"), "0");
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct RunOptions {
    std::string platform = "other";  // empty: leave it to the binary
    std::string data_dir;            // empty: a fresh temporary folder for this run
    std::string settings;
    std::vector<std::string> extra_args;
    bool headless = true;
    std::string binary;  // empty: game_binary()
};

using Fields = std::map<std::string, std::string>;

struct GameRun {
    int status = -1;
    std::string out;  // the trace (standard output)
    std::string err;  // standard error
    std::vector<std::string> lines;

    bool has(std::string_view line) const;
    // Lines that contain `part`, in order.
    std::vector<std::string> with(std::string_view part) const;
    size_t count(std::string_view part) const { return with(part).size(); }
    // The obj lines of one kind from the last dump (or from the dump of frame `frame`).
    std::vector<Fields> objects(std::string_view kind, long frame = -1) const;
    Fields object(std::string_view kind, long frame = -1) const;  // the first one; fails if none
    Fields global(long frame = -1) const;
    Fields texts(long frame = -1) const;
    std::vector<std::string> flags(long frame = -1) const;
    // Draw lines of the last `draws` (or of frame `frame`).
    std::vector<std::string> draws(long frame = -1) const;
};

// `key=value` pairs of a trace line; quoted values lose their quotes and escapes.
Fields parse_fields(std::string_view line);

GameRun run_game(const std::string& script, const RunOptions& options = {});

// The game the runs start: the one built, or GAME_TEST_BINARY when it names
// another build of it (the package build plays the playthrough so).
std::string game_binary();

class TempDir;

// A copy of the built game with its assets, for a test that changes them.
class GameCopy {
  public:
    GameCopy();
    ~GameCopy();
    std::string binary() const;
    std::string assets() const;  // the copy's assets folder

  private:
    std::unique_ptr<TempDir> dir_;
};

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }
    void write(std::string_view name, std::string_view content) const;
    std::string read(std::string_view name) const;  // empty if missing
    bool exists(std::string_view name) const;

  private:
    std::string path_;
};

// Script helpers: a tap of the title screen, then `frames` frames on r_levels.
std::string leave_title(int frames = 0);
