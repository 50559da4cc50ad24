/*
 * Types a text a few characters at a time. The text is cut into words once, and each draw lays out
 * afresh the part that the counter has reached, wrapping by measured width. restart() must come
 * before the text can show, as it sets the words, the width and the counter.
 */
#include "level/typewriter.h"

#include "flow/text_styles.h"
#include "runtime/field_writer.h"
#include "runtime/utf8.h"
#include "runtime/world.h"

namespace level {

// "a  b" gives "a", an empty word and "b", so text() can join the words back unchanged.
Words string_to_words(std::string_view str) {
    Words words(1);
    for (char c : str) {
        if (c == ' ')
            words.emplace_back();
        else
            words.back() += c;
    }
    return words;
}

std::vector<std::string> typewriter_lines(const Words& words, double width, long count,
                                          const std::function<double(std::string_view)>& width_of) {
    std::vector<std::string> lines;
    std::string line;
    long current_pos = 0;
    for (size_t i = 0; i < words.size() && current_pos < count; ++i) {
        const std::string piece = words[i] + ' ';
        const long piece_len = long(rt::char_count(piece));
        // With "ab", "cd" and a count of 4, the first piece takes 3 characters and the second
        // shows only "c".
        const std::string_view subword = rt::first_chars(piece, count - current_pos);
        current_pos += piece_len;
        // Measures the whole piece, not the typed part, so a word does not jump to the next line
        // while it is being typed. A first word that is too wide leaves an empty line above it.
        if (width_of(line) + width_of(piece) >= width) {
            lines.push_back(std::move(line));
            line = std::string(subword);
        } else {
            line += subword;
        }
    }
    lines.push_back(std::move(line));
    return lines;
}

void draw_text_typewriter(rt::World& world, const Words& words, double xx, double yy, double width,
                          long count, const rt::TextStyle& style) {
    const double sep = world.text_height("ABCDEFGHIJKLMNOPQRSTUVWXYZ", style.font);
    const std::vector<std::string> lines = typewriter_lines(
        words, width, count, [&](std::string_view s) { return world.text_width(s, style.font); });
    for (size_t i = 0; i < lines.size(); ++i)
        world.draw_text(xx, yy + double(i) * sep, lines[i], style);
}

void TypedOutcome::restart(std::string_view text) {
    words_ = string_to_words(text);
    width_ = wrap_width;
    t_.restart();
}

void TypedOutcome::draw(rt::World& world) {
    draw_text_typewriter(world, words_, centre_x, top, width_, t_.count(),
                         flow::centred(flow::fonts::answer));
}

std::string TypedOutcome::text() const {
    std::string out;
    for (size_t i = 0; i < words_.size(); ++i) {
        if (i > 0) out += ' ';
        out += words_[i];
    }
    return out;
}

void TypedOutcome::dump_fields(rt::FieldWriter& w) const {
    w.words("words", words_.size());
    w.number("width", width_);
    w.number("t", t_.value());
}

}  // namespace level
