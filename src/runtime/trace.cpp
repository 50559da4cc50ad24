#include "runtime/trace.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace rt {

void Trace::line(std::string_view text) {
    if (!out_) return;
    *out_ << 'F' << frame_ << ' ' << text << '\n';
    out_->flush();
}

// Ten significant digits hide the drift of repeated decimal steps (an alpha
// that falls by 0.02 a frame reads 0.96, not 0.9599999999999999).
std::string Trace::number(double value) {
    if (value == 0) return "0";
    char buf[64];
    // Whole numbers, most of what is drawn and traced, print as %.10g prints
    // them without its cost, which a frame pays for every number it draws.
    if (std::fabs(value) < 1e10 && value == std::trunc(value)) {
        const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value)).ptr;
        return std::string(buf, end);
    }
    std::snprintf(buf, sizeof buf, "%.10g", value);
    return buf;
}

// A newline or another control character in a text would break the trace's
// one event a line; each is written as an escape.
std::string Trace::quote(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", byte);
            out += buf;
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

}  // namespace rt
