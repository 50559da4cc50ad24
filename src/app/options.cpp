/*
 * Turns the command line into Options in one walk from left to right. An option that takes a value
 * pulls the next argument through a lambda that also moves the loop's index past it. The first bad
 * argument ends the walk with a message, leaving the options before it set. A repeated option
 * overwrites its earlier value.
 */
#include "app/options.h"

#include <charconv>
#include <string_view>

#include "runtime/number_text.h"

namespace app {

// The limits of --scale stand here and again in the parser's test and message, so they change
// together.
const char* usage() {
    return "usage: queharia [--platform ios|android|other] [--data-dir DIR] [--headless]\n"
           "                [--script FILE] [--trace FILE|-] [--seed N] [--settings FILE]\n"
           "                [--pace HZ] [--scale N] [--reduced-motion]\n"
           "  --seed N  seeds the random generator; nothing in the game draws from it,\n"
           "            so today it changes nothing (kept for scripts that pass it)\n"
           "  --pace HZ  in a window, a script's frames run at HZ a second\n"
           "  --scale N  draws at N output pixels a canvas unit (0.5 to 4, such as 2.6):\n"
           "             the window or the headless picture is N times 600 x 1024\n"
           "  --reduced-motion  gentle fades for the white flashes, the stamp without its zoom\n";
}

bool parse_options(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument whatever it looks like: "--script --headless" makes "--headless"
        // the script. An empty one is refused because the string fields start out empty, and it
        // would look like an option not given.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            if (out.empty()) {
                error = std::string(arg) + " needs a value that is not empty";
                return false;
            }
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--reduced-motion") {
            o.reduced_motion = true;
        } else if (arg == "--help" || arg == "-h") {
            // Only sets the flag; a bad argument further on still fails the parse.
            o.help = true;
        } else if (arg == "--platform") {
            if (!value(v)) return false;
            o.platform = rt::parse_platform(v);
            if (!o.platform) {
                error = "--platform takes ios, android or other, not \"" + v + "\"";
                return false;
            }
        } else if (arg == "--data-dir") {
            if (!value(o.data_dir)) return false;
        } else if (arg == "--script") {
            if (!value(o.script)) return false;
        } else if (arg == "--trace") {
            if (!value(o.trace)) return false;
        } else if (arg == "--settings") {
            if (!value(o.settings)) return false;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            std::uint32_t seed = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            // Both tests are needed: 4294967296 sets ec, while "12x" reads as 12 and is caught by
            // end stopping at the x.
            if (ec != std::errc() || end != v.data() + v.size()) {
                error = "--seed takes a whole number from 0 to 4294967295, not \"" + v + "\"";
                return false;
            }
            o.seed = seed;
        } else if (arg == "--pace") {
            if (!value(v)) return false;
            int hz = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), hz);
            // Zero is refused because Options keeps it for an unpaced run.
            if (ec != std::errc() || end != v.data() + v.size() || hz < 1 || hz > 1000) {
                error = "--pace takes frames a second from 1 to 1000, not \"" + v + "\"";
                return false;
            }
            o.pace = hz;
        } else if (arg == "--scale") {
            if (!value(v)) return false;
            const double scale = rt::parse_decimal(v).value_or(0);
            // Text that parse_decimal can't read became 0 and fails the lower limit. Written as
            // negations, the tests also refuse a NaN, which compares false with everything.
            if (!(scale >= 0.5) || !(scale <= 4)) {
                error =
                    "--scale takes output pixels a canvas unit from 0.5 to 4 (such as 2 "
                    "or 2.6), not \"" +
                    v + "\"";
                return false;
            }
            o.scale = scale;
        } else {
            error = "unknown option \"" + std::string(arg) + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace app
