/*
 * Gathers the texts that the interface shows and reports problems in their signs, spelling and
 * glyphs, and checks apart from that whether the frame's tag has room for the level number.
 * interface_texts builds one list from the compiled table and the SVG pictures, and
 * check_interface_texts runs over that list with the caller's fonts and speller. check_level_tag
 * stands alone and compares one SVG attribute with the layout constants and the real font's
 * measures. Both checks return messages that start with file and line, and an empty result means
 * nothing was found.
 */
#include "interface_lint.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "flow/interface_texts.h"
#include "flow/text_styles.h"
#include "level/level_layout.h"
#include "runtime/utf8.h"
#include "sdl/font_set.h"
#include "speller.h"

namespace lint {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty list, the same as an empty file; check_level_tag
// relies on this to report it.
std::vector<std::string> read_lines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// The line of the first of `lines` that holds `needle`; 1 when none does.
int line_of(const std::vector<std::string>& lines, const std::string& needle) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(needle) != std::string::npos) return int(i) + 1;
    return 1;
}

// Each search goes on behind the character just put in, so a replacement is not read again in the
// same pass.
std::string unescape_xml(std::string text) {
    static const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    // "&amp;" has to stay last: "&amp;lt;" then ends as the text "&lt;", while with "&amp;" first
    // it would be decoded twice, into "<".
    for (const auto& [from, to] : entities)
        for (size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + std::string_view(to).size()))
            text.replace(at, std::string_view(from).size(), to);
    return text;
}

// Also decides where check_interface_texts cuts words: a character outside this set ends the word
// before it.
bool is_letter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
           std::u32string_view(U"áéíóúñüÁÉÍÓÚÑÜ").find(c) != std::u32string_view::npos;
}

std::string utf8(const std::u32string& text) {
    return rt::encode_utf8(text);
}

// Labels are written in capitals; the dictionary and the word list in small letters.
std::u32string lowered(std::u32string word) {
    // The two strings pair up by position, so a letter added to one needs its partner at the same
    // place in the other.
    static const std::u32string_view upper = U"ÁÉÍÓÚÑÜ", lower = U"áéíóúñü";
    for (char32_t& c : word) {
        if (c >= U'A' && c <= U'Z') c = c - U'A' + U'a';
        if (const size_t at = upper.find(c); at != std::u32string_view::npos) c = lower[at];
    }
    return word;
}

// Good Spanish of the labels that Debian's es_ES dictionary lacks.
bool known(Speller& speller, const std::u32string& word) {
    // Entries must be in small letters, because they are compared with the lowered word only.
    static const std::set<std::u32string> interface_words = {U"reintentar", U"valóranos"};
    const std::u32string small = lowered(word);
    // The word is tried as written too, so an entry that the dictionary holds only with a capital
    // can still match.
    return interface_words.count(small) || speller.check(utf8(word)) || speller.check(utf8(small));
}

// The first sign problem of a text, or empty.
std::string sign_problem(const std::u32string& text) {
    // A stack of the signs still open, so pairs must nest: "¡¿Ya?!" passes, but in "¿¡Ya?!" the
    // "?" meets "¡" on top and is reported.
    std::vector<char32_t> open;
    for (char32_t c : text) {
        if (c == U'¿' || c == U'¡') {
            open.push_back(c);
        } else if (c == U'?' || c == U'!') {
            const char32_t opener = c == U'?' ? U'¿' : U'¡';
            if (open.empty() || open.back() != opener) {
                std::string problem = "\"";
                problem += utf8(std::u32string(1, c));
                problem += "\" without its opening \"";
                problem += utf8(std::u32string(1, opener));
                return problem + "\": Spanish opens every question and exclamation";
            }
            open.pop_back();
        }
    }
    // With several signs left open, the one opened last is named.
    if (!open.empty())
        return open.back() == U'¿' ? "\"¿\" is not closed by \"?\""
                                   : "\"¡\" is not closed by \"!\"";
    return {};
}

}  // namespace

// Table entries come first, each with its own font, then one entry for each picture that holds
// words.
std::vector<ShownText> interface_texts(const std::string& source_dir) {
    std::vector<ShownText> out;
    const fs::path table = fs::path(source_dir) / "src/flow/interface_texts.h";
    const std::vector<std::string> table_lines = read_lines(table);
    for (const flow::InterfaceText& t : flow::interface_texts) {
        const std::string text(t.text);
        out.push_back({"src/flow/interface_texts.h", line_of(table_lines, "\"" + text + "\""),
                       std::string(t.where), text, t.font});
    }
    std::vector<fs::path> pictures;
    std::error_code ec;
    // With the error code passed, a folder that cannot be opened yields no pictures instead of an
    // exception.
    for (const auto& entry :
         fs::directory_iterator(fs::path(source_dir) / "assets/pictures/ui", ec))
        if (entry.path().extension() == ".svg") pictures.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the reports in the same order on each run.
    std::sort(pictures.begin(), pictures.end());
    // Matched line by line, up to the next "<": the words must stand on the line of their opening
    // tag.
    static const std::regex text_element("<text[^>]*>([^<]*)");
    for (const fs::path& picture : pictures) {
        const std::vector<std::string> lines = read_lines(picture);
        std::string joined;
        std::vector<std::string> seen;
        int first_line = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            for (std::sregex_iterator m(lines[i].begin(), lines[i].end(), text_element), end;
                 m != end; ++m) {
                std::string words = unescape_xml((*m)[1].str());
                // A shadow repeats the text it stands under.
                if (words.find_first_not_of(" \t") == std::string::npos ||
                    std::find(seen.begin(), seen.end(), words) != seen.end())
                    continue;
                seen.push_back(words);
                // Zero means no words yet; the whole picture is reported at its first text.
                if (!first_line) first_line = int(i) + 1;
                // The pieces are joined before checking, so a "¿" in one element can be closed by
                // a "?" in a later one.
                joined += (joined.empty() ? "" : " ") + words;
            }
        }
        // A picture's text carries no font, which makes check_interface_texts skip the glyph check
        // for it.
        if (!joined.empty())
            out.push_back({"assets/pictures/ui/" + picture.filename().string(), first_line,
                           picture.stem().string(), joined, std::nullopt});
    }
    return out;
}

std::vector<std::string> check_interface_texts(const std::vector<ShownText>& texts,
                                               sdl::FontSet& fonts, Speller& speller) {
    std::vector<std::string> problems;
    for (const ShownText& t : texts) {
        const std::string at =
            t.file + ":" + std::to_string(t.line) + ": " + t.where + " \"" + t.text + "\": ";
        const std::u32string text = rt::decode_utf8(t.text);
        if (const std::string p = sign_problem(text); !p.empty()) problems.push_back(at + p);
        // Words with digits in them ("2x1", "10/10") are not looked up.
        std::set<std::string> unknown;
        std::istringstream chunks(t.text);
        for (std::string chunk; chunks >> chunk;) {
            const std::u32string cps = rt::decode_utf8(chunk);
            if (std::any_of(cps.begin(), cps.end(),
                            [](char32_t c) { return c >= U'0' && c <= U'9'; }))
                continue;
            std::u32string word;
            // Checks the word gathered so far and empties it; between two non-letters in a row it
            // is empty and nothing is looked up.
            auto look_up = [&] {
                if (!word.empty() && !known(speller, word)) unknown.insert(utf8(word));
                word.clear();
            };
            for (char32_t c : cps) {
                if (is_letter(c))
                    word += c;
                else
                    look_up();
            }
            // The last word of a chunk has no character behind it to trigger the look-up.
            look_up();
        }
        // Being a set, it reports a word repeated within one text once.
        for (const std::string& w : unknown)
            problems.push_back(at + "\"" + w +
                               "\" is not Spanish the dictionary knows: correct it, or add it "
                               "to assets/levels/words.txt");
        std::u32string missing;
        if (t.font && !fonts.covers(*t.font, t.text, &missing)) {
            // Names each missing character once, however often the text uses it.
            std::set<char32_t> unique(missing.begin(), missing.end());
            problems.push_back(at + "its font has no glyph for \"" +
                               utf8(std::u32string(unique.begin(), unique.end())) + "\"");
        }
    }
    return problems;
}

// Works in the frame's own units, with the tag's inside corner at x1,y1. Only the first line with
// the id is judged, and its data-box must be on that same line.
std::vector<std::string> check_level_tag(const std::string& frame_svg, sdl::FontSet& fonts) {
    // The outline is 5 wide on the tag's edge; the digits keep 2 more clear of it.
    constexpr double inner = 2.5 + 2;
    const std::vector<std::string> lines = read_lines(frame_svg);
    if (lines.empty()) return {frame_svg + ":1: cannot read the frame parts"};
    static const std::regex box(
        R"re(data-box="\s*([-0-9.]+)\s*,\s*([-0-9.]+)\s*,\s*([-0-9.]+)\s*,\s*([-0-9.]+)\s*")re");
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find("id=\"level_tab\"") == std::string::npos) continue;
        const std::string at = frame_svg + ":" + std::to_string(i + 1) + ": level_tab: ";
        std::smatch m;
        if (!std::regex_search(lines[i], m, box))
            return {at + "no data-box=\"x0,y0,x1,y1\": give the tag's inside, from the corner"};
        const double x0 = std::stod(m[1]), y0 = std::stod(m[2]), x1 = std::stod(m[3]),
                     y1 = std::stod(m[4]);
        std::vector<std::string> problems;
        // A start below zero is accepted; only a gap between the corner and the tag is a problem.
        if (x0 > 0 || y0 > 0)
            problems.push_back(at + "the tag starts at " + m[1].str() + "," + m[2].str() +
                               ", not at the frame's corner: start it at 0,0, or the number "
                               "stands on the picture");
        // The widest number, in the frame's units; digits sit on the baseline.
        double width = 0;
        // All the numbers are measured, since the widest depends on the font's digits and not only
        // on their count.
        for (int level = 1; level <= 100; ++level)
            width = std::max(width, fonts.text_width(flow::fonts::answer, std::to_string(level)));
        // Number and picture are both placed on the screen; subtracting the picture's place gives
        // the frame's units, in which data-box is written.
        const double right = level::layout::number_x - level::layout::picture_x + width;
        // number_y is taken as the top of the text, so the ascent leads down to the baseline.
        const double baseline =
            level::layout::number_y - level::layout::picture_y + fonts.ascent(flow::fonts::answer);
        // Rounds up so that the advised size is not below the needed one.
        auto show = [](double v) { return std::to_string(int(std::ceil(v))); };
        // With x1 at 60 the limit is 55.5: a number reaching 55.5 passes, one reaching 56 fails
        // and the message asks for more than 61, from 60.5 rounded up.
        if (right > x1 - inner)
            problems.push_back(at + "the level number reaches x=" + show(right) +
                               ", into the tag's outline at x=" + m[3].str() +
                               ": make the tag wider than " + show(right + inner));
        if (baseline > y1 - inner)
            problems.push_back(at + "the level number's baseline is at y=" + show(baseline) +
                               ", in the tag's outline at y=" + m[4].str() +
                               ": make the tag deeper than " + show(baseline + inner));
        return problems;
    }
    // Reached only when no line holds the id, as the loop returns at the first one that does.
    return {frame_svg + ":1: no level_tab: the picture build draws it in every frame"};
}

}  // namespace lint
