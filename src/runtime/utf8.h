#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

// The game's texts are UTF-8. A byte that starts no valid sequence (a stray
// continuation, an overlong form, a surrogate, beyond U+10FFFF) is invalid.

// Splits a text into code points; each invalid byte becomes U+FFFD.
std::u32string decode_utf8(std::string_view text);
bool valid_utf8(std::string_view text);
std::string encode_utf8(char32_t c);
std::string encode_utf8(std::u32string_view text);

// Length in characters (code points) of a text, counting its lead bytes.
std::size_t char_count(std::string_view text);
// The first `chars` characters of a text.
std::string_view first_chars(std::string_view text, long chars);

}  // namespace rt
