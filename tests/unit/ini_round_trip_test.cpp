// A write keeps what the file meant: after the game saves one value into a juego.ini of
// any shape, every other key the game reads reads as before.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "flow/progress_store.h"
#include "runtime/ini_storage.h"

namespace fs = std::filesystem;

namespace {

std::vector<double> read_game_keys(rt::Storage& storage) {
    auto file = storage.open(flow::progress_file);
    std::vector<double> values{file->read("what", "level", 1)};
    for (int i = 1; i <= 100; ++i)
        values.push_back(file->read(std::to_string(i), "cleared", i == 1 ? 1 : 0));
    return values;
}

TEST(IniRoundTrip, AWriteLeavesEveryOtherValueAsItRead) {
    const std::string cases[] = {
        "[what]\nlevel=4\n[3]\ncleared=1\n",
        "\xEF\xBB\xBF[what]\r\nlevel=\"4\"\r\n[3]\r\ncleared=1.000000\r\n",
        // Two files joined: the second one's byte order mark stands before a section.
        "\n\xEF\xBB\xBF[1]=\ncleared=11\n",
        "[2]\ncleared=1\n\xEF\xBB\xBF[3]\ncleared=1\n",
        // One mark inside another: dropping the inner one must not leave the outer.
        "[what]\n\xEF\xEF\xBB\xBF\xBB\xBF[=\n",
        "cleared=1\n[what]\nlevel=2\n",
    };
    const fs::path dir =
        fs::temp_directory_path() / ("ini-round-trip-" + std::to_string(::getpid()));
    for (const std::string& text : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / flow::progress_file, std::ios::binary) << text;
        rt::IniStorage storage(dir.string(), nullptr);
        std::vector<double> want = read_game_keys(storage);
        {
            auto file = storage.open(flow::progress_file);
            file->write("what", "level", 9);
        }
        want[0] = 9;
        EXPECT_EQ(read_game_keys(storage), want) << text;
    }
    fs::remove_all(dir);
}

}  // namespace
