// Writes a random pointer script for the game's automation mode:
//   monkey --seed N --frames N > monkey.script
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "monkey_script.h"

namespace {

int usage() {
    std::fputs("usage: monkey --seed N --frames N   (writes the script to standard output)\n",
               stderr);
    return 2;
}

template <typename T>
bool number(const char* text, T& out) {
    const std::string_view s(text);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 0;
    long frames = 0;
    bool have_seed = false, have_frames = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (i + 1 >= argc) return usage();
        if (arg == "--seed") {
            if (!number(argv[++i], seed)) return usage();
            have_seed = true;
        } else if (arg == "--frames") {
            if (!number(argv[++i], frames) || frames < 1) return usage();
            have_frames = true;
        } else {
            return usage();
        }
    }
    if (!have_seed || !have_frames) return usage();
    const std::string script = monkey::make_script(seed, frames);
    if (std::fwrite(script.data(), 1, script.size(), stdout) != script.size()) return 1;
    return std::fflush(stdout) == 0 ? 0 : 1;
}
