// Automation scripts as any text: either every command is well formed, or the one error
// names the script and a line that exists.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/script.h"

namespace {

// Aborting is how a broken rule reaches libFuzzer, which reports the input as a crash; a plain
// return would pass for success.
[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    long lines = 0;
    // Newlines are counted, and a last line without one adds one more: "a\nb" and "a\nb\n" both
    // have 2 lines, empty text has 0, so no error at all is accepted for it.
    for (char c : text) lines += c == '\n';
    if (!text.empty() && text.back() != '\n') ++lines;

    std::vector<app::ScriptCommand> commands;
    std::string error;
    if (!app::parse_script_text(text, commands, error)) {
        const std::string prefix = "script:";
        size_t digits = prefix.size();
        while (digits < error.size() && error[digits] >= '0' && error[digits] <= '9') ++digits;
        // The prefix test has to come first: on an error shorter than the prefix, digits lies past
        // its end and compare would throw.
        if (error.rfind(prefix, 0) != 0 || digits == prefix.size() ||
            error.compare(digits, 2, ": ") != 0 || error.size() == digits + 2)
            fail("error not in the form script:LINE: MESSAGE: " + error);
        const long line = std::stol(error.substr(prefix.size(), digits - prefix.size()));
        if (line < 1 || line > lines) fail("error on a line the script does not have: " + error);
        return 0;
    }
    if (!error.empty()) fail("a script that loads left an error: " + error);
    int previous = 0;
    for (const app::ScriptCommand& c : commands) {
        using T = app::ScriptCommand::Type;
        // Starting from 0, the strict comparison wants lines from 1 up in script order, with at
        // most one command to a line.
        if (c.line <= previous || c.line > lines) fail("command on a wrong line");
        previous = c.line;
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) fail("a point that is not finite");
        if (c.type == T::frames && (c.count < 0 || c.count > 10000000)) fail("frames out of range");
        if (c.type == T::shot && c.file.empty()) fail("shot without a file");
    }
    return 0;
}
