/*
 * Turns the text of an automation script into a list of commands, one a line, checking the words
 * of each line before its command is stored. load_script reads a whole file into memory and hands
 * it to parse_script_text, so scripts from disk and from a string pass the same checks. The first
 * bad line ends the parse with a message that carries its line number.
 */
#include "app/script.h"

#include "app/key_input.h"
#include "runtime/number_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace app {

namespace fs = std::filesystem;

namespace {

// Cuts at whitespace and knows no quotes, so a shot's file name cannot hold a space: "shot my
// level.png" gives three words and is refused.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Leaves out as it was when the text does not parse, so callers test the result before they use
// the value.
bool number(const std::string& s, double& out) {
    const std::optional<double> v = rt::parse_decimal(s);
    if (v) out = *v;
    return v.has_value();
}

}  // namespace

bool parse_script_text(const std::string& text, std::vector<ScriptCommand>& out,
                       std::string& error) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    auto fail = [&](const std::string& message) {
        error = "script:" + std::to_string(n) + ": " + message;
        return false;
    };
    while (std::getline(in, line)) {
        ++n;
        // Lines that end in CRLF keep their \r after getline. split would drop it as whitespace,
        // but the frames message below quotes the line itself.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> w = split(line);
        // Blank and comment lines still count in n. A word read by >> is not empty, so w[0][0]
        // exists once there is a word. A # starts a comment only at the head of the first word:
        // "quit # done" is refused for its extra words.
        if (w.empty() || w[0][0] == '#') continue;
        ScriptCommand c;
        c.line = n;
        const std::string& cmd = w[0];
        if (cmd == "frames") {
            double v = 0;
            // The word count comes first, so w[1] is read only when it exists. NaN would fail here
            // as well, being unequal to its own floor.
            if (w.size() != 2 || !number(w[1], v) || v < 0 || v != std::floor(v))
                return fail("frames takes one whole number of frames, 0 or more: frames 20");
            // Must come before the cast to long, which is undefined for a value out of range;
            // infinity, equal to its own floor, would be stopped here.
            if (v > double(max_frames_a_command))
                return fail("\"" + line + "\": frames takes at most " +
                            std::to_string(max_frames_a_command) +
                            " frames a command; split it into several");
            c.type = ScriptCommand::Type::frames;
            c.count = long(v);
        } else if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap") {
            if (w.size() != 3 || !number(w[1], c.x) || !number(w[2], c.y))
                return fail(cmd + " takes two numbers, X and Y in canvas units: " + cmd +
                            " 300 500");
            c.type = cmd == "down"   ? ScriptCommand::Type::down
                     : cmd == "move" ? ScriptCommand::Type::move
                     : cmd == "up"   ? ScriptCommand::Type::up
                                     : ScriptCommand::Type::tap;
        } else if (cmd == "dump" || cmd == "draws" || cmd == "describe" || cmd == "quit") {
            if (w.size() != 1) return fail(cmd + " takes nothing after it");
            c.type = cmd == "dump"       ? ScriptCommand::Type::dump
                     : cmd == "draws"    ? ScriptCommand::Type::draws
                     : cmd == "describe" ? ScriptCommand::Type::describe
                                         : ScriptCommand::Type::quit;
        } else if (cmd == "key") {
            const std::optional<KeyAction> action =
                w.size() == 2 ? key_action_named(w[1]) : std::nullopt;
            if (!action)
                return fail(
                    "key takes one key name (escape, back, a, b, c, d, 1, 2, 3, 4, "
                    "return, space, f11): key escape");
            c.type = ScriptCommand::Type::key;
            c.key = *action;
        } else if (cmd == "shot") {
            if (w.size() != 2) return fail("shot takes one file name: shot level.png");
            c.type = ScriptCommand::Type::shot;
            c.file = w[1];
        } else {
            return fail("unknown command \"" + cmd +
                        "\" (frames, down, move, up, tap, key, dump, draws, describe, shot, "
                        "quit)");
        }
        // out is appended to, not cleared, and after an error on a later line it keeps the
        // commands read so far: go by the return value.
        out.push_back(std::move(c));
    }
    return true;
}

bool load_script(const std::string& path, std::vector<ScriptCommand>& out, std::string& error) {
    // A folder opens and reads as nothing, a device may never end: only a
    // file (or a pipe, as a shell's <(...) gives) is a script.
    std::error_code ec;
    // When the status cannot be had, ec is set and the path goes on to fopen, whose errno then
    // gives the reason.
    const fs::file_type kind = fs::status(path, ec).type();
    std::string why;
    if (kind == fs::file_type::directory) {
        why = "it is a folder";
    } else if (!ec && kind != fs::file_type::regular && kind != fs::file_type::fifo) {
        why = "it is not a file";
    } else if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::string text;
        char buffer[1 << 14];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
        // Read before fclose, which may change errno.
        if (std::ferror(f)) why = std::strerror(errno);
        std::fclose(f);
        if (why.empty()) return parse_script_text(text, out, error);
    } else {
        why = std::strerror(errno);
    }
    error = "script:0: cannot read the script file " + path + " (" + why + ")";
    return false;
}

}  // namespace app
