#include "runtime/trace.h"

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
    std::snprintf(buf, sizeof buf, "%.10g", value);
    return buf;
}

std::string Trace::quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

}  // namespace rt
