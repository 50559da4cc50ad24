/*
 * Converts doubles to decimal text and back. With an older libc++ the two main functions hand over
 * to the strtod and snprintf versions; otherwise they use charconv. The fallbacks are compiled
 * either way. Parsing refuses text unless the whole of it is a number.
 */
#include "runtime/number_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rt {

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
std::optional<double> parse_decimal(std::string_view text) {
    return parse_decimal_by_strtod(text);
}
std::string shortest_text(double value) {
    return shortest_text_by_printf(value);
}
#else
std::optional<double> parse_decimal(std::string_view text) {
    double value = 0;
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Reading stops at the first character that does not fit: "12px" yields 12 with `end` at the
    // 'p', and is refused for that.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string shortest_text(double value) {
    char buf[40];
    // to_chars writes no terminator, so the string is cut at the returned pointer.
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return std::string(buf, end);
}
#endif

std::optional<double> parse_decimal_by_strtod(std::string_view text) {
    // strtod takes more than from_chars does: spaces, hex, "inf", "nan".
    size_t i = 0;
    const auto digits = [&] {
        const size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i - from;
    };
    if (i < text.size() && text[i] == '-') ++i;
    // Digits on both sides of the point count together: "5." and ".5" pass, "." and "-" do not.
    size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    const std::string s(text);
    // strtod sets errno on a range error but does not clear it, so an old ERANGE would linger.
    errno = 0;
    const double value = std::strtod(s.c_str(), nullptr);
    // A denormal is a number; what fell to zero or overflowed is not.
    if (!std::isfinite(value) || (errno == ERANGE && value == 0)) return std::nullopt;
    return value;
}

std::string shortest_text_by_printf(double value) {
    char buf[40];
    // Seventeen significant digits bring back any finite double; 0.1 already stops at one. NaN
    // equals nothing, so it runs through all the precisions.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    return buf;
}

}  // namespace rt
