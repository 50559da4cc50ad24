#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// A decimal number as std::from_chars reads it (no spaces, no "inf", "nan"
// or hex), finite; nullopt otherwise.
std::optional<double> parse_decimal(std::string_view text);
// The shortest text that reads back as the same double, as std::to_chars writes it.
std::string shortest_text(double value);

// The same two over strtod and snprintf, for a standard library whose
// from_chars and to_chars take no doubles (the browser build's libc++).
std::optional<double> parse_decimal_by_strtod(std::string_view text);
std::string shortest_text_by_printf(double value);

}  // namespace rt
