// Writes a random pointer script for the game's automation mode:
//   monkey --seed N --frames N [--shot FILE] > monkey.script
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "monkey_script.h"

namespace {

// Returns the exit status for wrong arguments, so that main can print and leave in one statement.
int usage() {
    std::fputs(
        "usage: monkey --seed N --frames N [--shot FILE]   (writes the script to standard "
        "output; with --shot, a frame is drawn into FILE every 5000 frames)\n",
        stderr);
    return 2;
}

template <typename T>
bool number(const char* text, T& out) {
    // The whole text must be a number in range: "12x", an empty text and a value too large for T
    // all fail, and so does "-5" for the unsigned seed.
    const std::string_view s(text);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 0;
    long frames = 0;
    std::string shot;
    // Kept apart from the values because 0 is a valid seed and could not show whether one was
    // given.
    bool have_seed = false, have_frames = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        // Each option takes a value, so an option name in last place is an error.
        if (i + 1 >= argc) return usage();
        if (arg == "--seed") {
            if (!number(argv[++i], seed)) return usage();
            have_seed = true;
        } else if (arg == "--frames") {
            if (!number(argv[++i], frames) || frames < 1) return usage();
            have_frames = true;
        } else if (arg == "--shot") {
            shot = argv[++i];  // a script's file name is one word
            if (shot.empty() || shot.find_first_of(" \t\r\n") != std::string::npos) return usage();
        } else {
            return usage();
        }
    }
    if (!have_seed || !have_frames) return usage();
    // No statistics are wanted here, and an empty shot name leaves the shot commands out.
    const std::string script = monkey::make_script(seed, frames, nullptr, shot);
    if (std::fwrite(script.data(), 1, script.size(), stdout) != script.size()) return 1;
    // fwrite may have filled just the buffer; a full disk can show up first at the flush.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
