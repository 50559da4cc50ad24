// Renders every level's screen before the answer and after each of its four
// options (outcome fully typed) through automation mode, and lays them out
// as contact sheets, one PNG per block of five levels, each screen labelled
// with its picture frame's kind of shot (the frame's data-shot).
//
//   proof_sheet GAME_BINARY OUT_DIR [FIRST LAST] [--platform ios|android|other]
//               [--levels DIR]   the level pictures' sources (default: this tree's)
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <spawn.h>
#include <sys/wait.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "picture_check.h"

// Starts the game as a child process once for each level and option, with a small text script that
// taps its way to the wanted screen and asks for a screenshot. main waits for that process to end,
// loads the PNG it was told to write, scales it into a cell of the current sheet and labels it.
// The runs go strictly one after another because they share one script file and one data
// directory, so the order must stay: write the script, run, load. A failed run or unreadable
// screenshot ends the program with status 1; sheets finished earlier stay on disk.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Where the level select screen puts things; see assets/screens.toml.
constexpr double next_arrow_x = 540, next_arrow_y = 510;
constexpr double button_x[2] = {190, 410};
constexpr double button_y[5] = {250, 380, 510, 640, 770};
// Indexed by option number 1 to 4; entry 0 only fills the slot for "no answer", which script_for
// never taps.
constexpr double option_y[5] = {0, 708, 787, 866, 945};

// Levels sit ten to a page, two columns by five rows. Level 37 takes (37 - 1) / 10 = 3 taps on the
// arrow, then slot 6, which is column 0, row 3: a tap at 190, 640. Option 0 skips the answer tap
// and its long wait.
std::string script_for(int level, int option, const std::string& shot) {
    std::string s = "tap 300 40\nframes 16\n";
    for (int page = 0; page < (level - 1) / 10; ++page)
        s += "tap " + std::to_string(next_arrow_x) + " " + std::to_string(next_arrow_y) + "\n";
    const int slot = (level - 1) % 10;
    s += "tap " + std::to_string(button_x[slot % 2]) + " " + std::to_string(button_y[slot / 2]) +
         "\n";
    s += "frames 50\n";
    if (option > 0) s += "tap 300 " + std::to_string(option_y[option]) + "\nframes 560\n";
    s += "shot " + shot + "\n";
    return s;
}

// True only if the program started, ended by itself and returned 0; death by a signal counts as
// failure. argv[0] is used as a path, with no search through PATH.
bool run(const std::vector<std::string>& args) {
    // These pointers borrow the strings in args, which outlive the call, and the list must end in
    // a null pointer.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The shot kind on a dark strip across the cell's top, where the level number
// and its tag are too small to need reading on a sheet.
void label(SDL_Surface* sheet, TTF_Font* font, const SDL_Rect& cell, const std::string& text) {
    // A missing font is allowed: main carries on with a null one and the sheets are still made.
    if (!font || text.empty()) return;
    SDL_Surface* words = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!words) return;
    SDL_Rect strip{cell.x, cell.y, cell.w, words->h + 4};
    SDL_FillRect(sheet, &strip, SDL_MapRGB(sheet->format, 0x2b, 0x2b, 0x2b));
    SDL_Rect at{cell.x + cell.w - words->w - 6, cell.y + 2, words->w, words->h};
    SDL_BlitSurface(words, nullptr, sheet, &at);
    SDL_FreeSurface(words);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> pos;
    std::string platform = "other";
    fs::path levels = fs::path(GAME_SOURCE_DIR) / "assets/pictures/levels";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--platform" && i + 1 < argc)
            platform = argv[++i];
        else if (a == "--levels" && i + 1 < argc)
            levels = argv[++i];
        else
            pos.push_back(a);
    }
    // A flag given last without its value lands among the positionals, so "GAME OUT --platform"
    // counts three and gets the usage text.
    if (pos.size() != 2 && pos.size() != 4) {
        std::fprintf(stderr,
                     "usage: proof_sheet GAME_BINARY OUT_DIR [FIRST LAST] [--platform KIND] "
                     "[--levels DIR]\n");
        return 2;
    }
    const std::string game = pos[0];
    const fs::path out = pos[1];
    int first = 1, last = 100;
    if (pos.size() == 4) {
        auto number = [](const std::string& t, int& out) {
            // Requires the whole text to be used up, so "5x" is refused, as are an empty text and
            // a number too large for int.
            auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
            return ec == std::errc() && end == t.data() + t.size();
        };
        if (!number(pos[2], first) || !number(pos[3], last) || first < 1 || last > 100 ||
            first > last) {
            std::fprintf(stderr, "FIRST and LAST are levels from 1 to 100, FIRST <= LAST\n");
            return 2;
        }
    }
    fs::create_directories(out / "shots");
    const fs::path data = out / "data";
    fs::create_directories(data);
    {
        // The inner block closes the stream, so the file is fully written before the first game
        // run is pointed at this directory.
        std::ofstream ini(data / "juego.ini");
        for (int i = 1; i <= 100; ++i) ini << "[" << i << "]\ncleared=1\n";
    }
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    const fs::path font_file = fs::path(game).parent_path() / "assets/fonts/ComicNeue-Bold.otf";
    TTF_Font* font = TTF_OpenFont(font_file.string().c_str(), 18);
    if (!font)
        std::fprintf(stderr, "%s: %s: the sheets go without their shot labels\n",
                     font_file.string().c_str(), TTF_GetError());
    constexpr int cell_w = 240, cell_h = 410, gap = 8;
    // Blocks count from FIRST, not from multiples of five: 3 to 9 gives one sheet for 3-7 and one
    // for 8-9, the second with min(5, 9 - 8 + 1) = 2 rows.
    for (int block_first = first; block_first <= last; block_first += 5) {
        const int rows = std::min(5, last - block_first + 1);
        SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(
            0, 5 * (cell_w + gap) + gap, rows * (cell_h + gap) + gap, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 0x40, 0x40, 0x40));
        for (int r = 0; r < rows; ++r) {
            const int level = block_first + r;
            const std::vector<std::string> shots =
                picture_check::shots_of(levels / ("s_" + std::to_string(level) + ".svg"));
            for (int option = 0; option <= 4; ++option) {
                const fs::path shot =
                    out / "shots" /
                    ("level" + std::to_string(level) + "_" + std::to_string(option) + ".png");
                const fs::path script = out / "shots" / "script.txt";
                // The temporary stream closes at the end of this statement, so the script is
                // complete before the game reads it. Each run overwrites the last one's script.
                std::ofstream(script) << script_for(level, option, shot.string());
                if (!run({game, "--headless", "--platform", platform, "--seed", "1", "--data-dir",
                          data.string(), "--script", script.string()})) {
                    std::fprintf(stderr, "level %d option %d: the game failed\n", level, option);
                    return 1;
                }
                SDL_Surface* img = IMG_Load(shot.string().c_str());
                if (!img) {
                    std::fprintf(stderr, "%s: %s\n", shot.string().c_str(), IMG_GetError());
                    return 1;
                }
                // Columns are options and rows are levels: option 2 in the second row starts at x
                // = 8 + 2 * 248 = 504, y = 8 + 418 = 426.
                SDL_Rect dst{gap + option * (cell_w + gap), gap + r * (cell_h + gap), cell_w,
                             cell_h};
                SDL_BlitScaled(img, nullptr, sheet, &dst);
                SDL_FreeSurface(img);
                // Frame N of the picture is matched to option N by position, with frame 0 for the
                // unanswered screen. The size test must come first, since a picture may list fewer
                // than five frames.
                label(sheet, font, dst,
                      size_t(option) < shots.size() && !shots[option].empty() ? shots[option]
                                                                              : "no shot");
            }
        }
        // Starts at 3 and 8 give blocks 1 and 2, so names never clash within a run, but a later
        // run into the same directory can replace its sheets.
        const int block = (block_first - 1) / 5 + 1;
        char name[64];
        std::snprintf(name, sizeof name, "block_%02d.png", block);
        IMG_SavePNG(sheet, (out / name).string().c_str());
        SDL_FreeSurface(sheet);
        std::printf("%s\n", (out / name).string().c_str());
    }
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    IMG_Quit();
    return 0;
}
