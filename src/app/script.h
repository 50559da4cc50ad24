#pragma once
#include <string>
#include <vector>

#include "app/key_input.h"

namespace app {

struct ScriptCommand {
    enum class Type { frames, down, move, up, tap, dump, draws, describe, shot, key, quit };
    Type type = Type::frames;
    long count = 0;
    double x = 0, y = 0;
    std::string file;  // shot's file
    KeyAction key;     // key's action
    int line = 0;
};

// The most frames one `frames` command runs, so that a typing slip cannot stall a run for hours.
inline constexpr long max_frames_a_command = 10'000'000;

// Reads an automation script; false with "script:LINE: MESSAGE" on error.
bool parse_script_text(const std::string& text, std::vector<ScriptCommand>& out,
                       std::string& error);
bool load_script(const std::string& path, std::vector<ScriptCommand>& out, std::string& error);

}  // namespace app
