#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/platform_kind.h"

namespace app {

struct Options {
    std::optional<rt::PlatformKind> platform;
    std::string data_dir;
    bool headless = false;
    std::string script;
    std::string trace;
    std::optional<std::uint32_t> seed;
    std::string settings;
    // Frames a second of a script's frames in a window; 0 runs them unpaced.
    int pace = 0;
    // Output pixels a canvas unit: the window, or the headless surface, is
    // this many times the canvas; 0 when not asked.
    double scale = 0;
    // Less motion on the screen: no white flashes, no zooming stamp.
    bool reduced_motion = false;
    bool help = false;
};

// False with a message for a bad command line.
bool parse_options(int argc, char** argv, Options& options, std::string& error);
const char* usage();

}  // namespace app
