/*
 * Converts between UTF-8 bytes and code points, and counts or cuts text by characters. Decoding
 * and validation share one strict reader, next(), so they agree on what is invalid. Counting and
 * cutting look only at the top two bits of each byte, which is enough for valid text without
 * decoding it.
 */
#include "runtime/utf8.h"

namespace rt {

namespace {

// Above the last code point, U+10FFFF, so it cannot be mistaken for a decoded character.
constexpr char32_t invalid = 0xFFFFFFFF;

// The code point at s[i], advancing i past it; `invalid` (and one byte) for a bad one.
char32_t next(std::string_view s, std::size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        len = 2, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4, cp = c & 0x07;
    } else {
        ++i;
        return invalid;
    }
    if (i + len > s.size()) {
        ++i;
        return invalid;
    }
    for (std::size_t k = 1; k < len; ++k) {
        const unsigned char cc = static_cast<unsigned char>(s[i + k]);
        // Only the first byte is given up, so the next call retries from the byte after it: E2 82
        // 41 decodes to U+FFFD, U+FFFD, "A".
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return invalid;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    // The smallest value that needs this length. C0 80 would decode to 0, below 0x80, and is
    // refused as overlong.
    const char32_t least = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return invalid;
    }
    i += len;
    return cp;
}

}  // namespace

std::u32string decode_utf8(std::string_view s) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const char32_t cp = next(s, i);
        out.push_back(cp == invalid ? 0xFFFD : cp);
    }
    return out;
}

bool valid_utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();)
        if (next(s, i) == invalid) return false;
    return true;
}

// Leading bits go in the first byte, then six per continuation byte: U+20AC becomes E2 82 AC.
std::string encode_utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

std::string encode_utf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) out += encode_utf8(c);
    return out;
}

std::size_t char_count(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

std::string_view first_chars(std::string_view text, long chars) {
    std::size_t i = 0;
    long seen = 0;
    while (i < text.size()) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // Stops at the lead byte of the next character, so the cut never falls inside one. For
            // C3 A9 31 and one character, i stops at 2. A count beyond the text's length returns
            // all of it.
            if (seen == chars) break;
            ++seen;
        }
        ++i;
    }
    return text.substr(0, i);
}

}  // namespace rt
