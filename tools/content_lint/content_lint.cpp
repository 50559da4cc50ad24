/*
 * Checks a folder of level texts against the game's limits and house style, and gathers each
 * breach as a Finding with file, line and severity. check_folder is the way in: it loads the level
 * set and the word list, runs the checks in turn and leaves the findings, the settings and the
 * variety summary in members that error_count and summary read afterwards. Record checks go from a
 * level to its fields, and question, option and outcome checks all end in check_common for
 * characters, glyphs, signs and spelling. Text widths come from the game's own fonts and line
 * breaks from its typewriter, so the limits follow what the screen shows.
 */
#include "content_lint.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "flow/text_styles.h"
#include "level/typewriter.h"
#include "runtime/utf8.h"
#include "sdl/asset_files.h"
#include "sdl/font_set.h"
#include "speller.h"
#include "variety.h"
#include "voice.h"

namespace lint {

using content::Field;
using content::LevelRecord;

namespace {

using voice::praise_and_catchphrase;
constexpr std::string_view catchphrase = "¡Aprende de Tito!";
constexpr std::string_view praise = "Tito es un crack.";
// The signs allowed beyond printable ASCII. allowed_list spells out the same set for the message
// in check_common, so a sign added here has to be added there too.
constexpr std::u32string_view allowed_signs = U"áéíóúñüÁÉÍÓ¿¡º’“”…€™";
constexpr std::string_view allowed_list =
    "ASCII letters, digits and punctuation, and á é í ó ú ñ ü Á É Í Ó ¿ ¡ º ’ “ ” … € ™";

// Screen places of the level screen, in canvas units.
constexpr double canvas_width = 600;
constexpr double canvas_height = 1024;
constexpr double option_x = 20;
// An outcome's first line is taken as centred on this y, and later lines follow below it;
// check_fit works out from here whether the last one stays above canvas_height.
constexpr double outcome_y = 550;
constexpr double outcome_width = 500;

// The messages of the checks repeat many of these limits as plain words, such as "2 to 6 lines" or
// "at most 47 a line", so a changed number has to be changed in its message as well.
constexpr int question_max_lines = 6;
constexpr size_t question_line_max = 47;
constexpr size_t question_min = 36, question_max = 170;
constexpr size_t label_one_line_max = 53, label_first_max = 43, label_second_max = 50;
constexpr size_t label_min = 7, label_max = 92;
constexpr size_t outcome_max = 409, outcome_words_max = 75;
constexpr size_t outcome_sentences_max = 7;
constexpr size_t epilogue_chars = 347, epilogue_words = 67;
// How far, in characters, an iOS variant's length may stray from its default: 5 either way, except
// that one variant in the whole set may be up to 28 shorter.
constexpr int variant_slack = 5, variant_one_shorter = 28;
constexpr size_t phones_max = 4;

// Limits are held in characters, not bytes: in UTF-8 "¿Qué?" has 5 characters but takes 7 bytes,
// so size() would make accented texts look too long.
size_t chars(std::string_view s) {
    return rt::char_count(s);
}

// Names a character for a message, as U+00F1 "ñ". Control characters, DEL and U+FFFD are given by
// code alone, since printing them would show nothing useful or disturb the terminal.
std::string describe(char32_t c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
    if (c < 0x20 || c == 0x7F || c == 0xFFFD) return code;
    return std::string(code) + " \"" + rt::encode_utf8(c) + "\"";
}

// Splits at "#", the texts' line break. The result has at least one line, even for an empty text,
// so callers may use back() freely; "a#b#" gives three lines, the last one empty, which is how a
// stray "#" is noticed.
std::vector<std::string> split_lines(const std::string& s) {
    std::vector<std::string> lines(1);
    for (char c : s) {
        if (c == '#')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

// Empty entries from string_to_words are left out of the count; check_epilogue counts them in.
size_t word_count(const std::string& s) {
    size_t n = 0;
    for (const std::string& w : level::string_to_words(s)) n += !w.empty();
    return n;
}

// Decides where check_common cuts words for the speller. It takes in Ú, Ñ and Ü, which
// allowed_signs does not: such a word stays whole for the speller while the character itself is
// reported. A letter outside both sets splits its word.
bool is_letter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
           std::u32string_view(U"áéíóúñüÁÉÍÓÚÑÜ").find(c) != std::u32string_view::npos;
}

bool is_capital(char32_t c) {
    return (c >= U'A' && c <= U'Z') ||
           std::u32string_view(U"ÁÉÍÓÚÑÜ").find(c) != std::u32string_view::npos;
}

// A "." or "…" ends a sentence when a capital, an opening sign or the end of the text follows.
bool ends_sentence(const std::u32string& t, size_t i) {
    // Steps over further dots and closing marks first, so in "Fin.” Luego" the dot is judged by
    // the space and the capital after the quotation mark.
    size_t j = i + 1;
    while (j < t.size() &&
           (t[j] == U'.' || t[j] == U'…' || t[j] == U'”' || t[j] == U'’' || t[j] == U')'))
        ++j;
    if (j == t.size()) return true;
    // Text going on without a space or a "#" is no sentence end: the dot in "3.5" stops here.
    // After the gap, "etc. y" fails too, because a small letter follows.
    if (t[j] != U' ' && t[j] != U'#') return false;
    while (j < t.size() && (t[j] == U' ' || t[j] == U'#')) ++j;
    return j == t.size() || is_capital(t[j]) || t[j] == U'¿' || t[j] == U'¡' || t[j] == U'“';
}

// Counts the last mark of a run, so "¿Qué?!" or "..." adds one at most, and then only where
// ends_sentence agrees. A text that closes without a mark has its last sentence left out.
size_t sentence_count(const std::string& s) {
    const std::u32string t = rt::decode_utf8(s);
    size_t n = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const bool mark = t[i] == U'.' || t[i] == U'…' || t[i] == U'?' || t[i] == U'!';
        const bool next_mark = i + 1 < t.size() && (t[i + 1] == U'.' || t[i + 1] == U'…' ||
                                                    t[i + 1] == U'?' || t[i + 1] == U'!');
        if (mark && !next_mark && ends_sentence(t, i)) ++n;
    }
    return n;
}

// The lower middle value when the count is even, so the result is a value that occurs: of 4 sorted
// values it is the second, index (4 - 1) / 2 = 1. The vector is taken by value because sorting
// must not disturb the caller's order.
template <class T>
T median(std::vector<T> v) {
    if (v.empty()) return T{};
    std::sort(v.begin(), v.end());
    return v[(v.size() - 1) / 2];
}

// The smallest value that at least 90% of the values do not exceed, by rank: for 25 values the
// rank is ceil(22.5) = 23, so index 22 after sorting.
template <class T>
T percentile90(std::vector<T> v) {
    if (v.empty()) return T{};
    std::sort(v.begin(), v.end());
    const size_t k = size_t(std::ceil(0.9 * double(v.size())));
    return v[k == 0 ? 0 : k - 1];
}

// An empty list gives zero, as in the other statistics here, so a summary of no levels prints
// zeros instead of dereferencing end().
template <class T>
T largest(const std::vector<T>& v) {
    return v.empty() ? T{} : *std::max_element(v.begin(), v.end());
}

template <class T>
T smallest(const std::vector<T>& v) {
    return v.empty() ? T{} : *std::min_element(v.begin(), v.end());
}

// Gives the label that opens a message, such as "level 12 field a1_ios", the suffix telling a
// variant from its default.
std::string field_label(int level, Field f, bool ios) {
    return "level " + std::to_string(level) + " field " + std::string(content::field_name(f)) +
           (ios ? "_ios" : "");
}

}  // namespace

std::string Finding::format() const {
    std::string out;
    if (!file.empty()) out = file + ":" + std::to_string(line > 0 ? line : 1) + ": ";
    if (!error) out += "warning: ";
    return out + message;
}

int ContentLint::error_count() const {
    return int(std::count_if(findings_.begin(), findings_.end(),
                             [](const Finding& f) { return f.error; }));
}

void ContentLint::add(bool error, const Where& at, const std::string& rule) {
    findings_.push_back({error, at.file, at.line, at.label + ": " + rule});
}

// Earlier findings are dropped first, so a second call reports on its own folder alone. The set,
// the answer key and the word list are loaded before any check, because the record checks look up
// right options and spellings.
void ContentLint::check_folder(const std::string& levels_dir) {
    findings_.clear();
    std::vector<std::string> errors;
    const sdl::AssetFiles levels(levels_dir);
    set_.load(levels, "", errors);
    speller_.load_words((std::filesystem::path(levels_dir) / "words.txt").string(), errors);
    // Load errors become findings without a position, and the checks still run on what did load,
    // so one run shows as much as it can.
    for (const std::string& e : errors) findings_.push_back({true, "", 0, e});

    const auto records = set_.records();
    for (const LevelRecord* r : records) check_record(*r);
    check_variants(records);
    check_answer_key();
    check_epilogue();
    check_voice();
    // Has to come before check_variety, which hands on the settings_ filled here.
    check_settings(levels_dir);
    check_variety(levels_dir);
}

// Passes the settings on in the form variety::check takes and joins its findings to the others, so
// they count in error_count. Its summary is kept until summary() prints it.
void ContentLint::check_variety(const std::string& levels_dir) {
    std::map<int, variety::Setting> settings;
    for (const auto& [number, s] : settings_) settings[number] = {s.file, s.line, s.name};
    variety::Report report = variety::check(set_, levels_dir, settings, !variety_warnings_only_);
    findings_.insert(findings_.end(), report.findings.begin(), report.findings.end());
    variety_summary_ = report.summary;
}

// Compares the person of the question's scene with that of each outcome. Only default texts are
// read, not iOS variants, and absent or empty outcomes are passed over.
void ContentLint::check_person(const LevelRecord& r) {
    const content::FieldText& question = r[Field::text];
    if (question.line == 0) return;
    // The closing question may say "en tu lugar" in a level told about Tito.
    const auto lines = split_lines(question.value);
    // All lines but the last, joined with spaces where the "#" stood so that words on both sides
    // of a break do not run together.
    std::string scene;
    for (size_t i = 0; i + 1 < lines.size(); ++i) scene += lines[i] + " ";
    const bool to_player = voice::speaks_to_player(scene);
    for (int k = 0; k < 4; ++k) {
        // Reaches a1 to a4 by adding to the enum value, here and in the other loops over four
        // options, so these fields must stay next to each other and in order in content::Field.
        const Field f = Field(int(Field::a1) + k);
        const content::FieldText& text = r[f];
        if (text.line == 0 || text.value.empty()) continue;
        const Where at{r.file, text.line, field_label(r.number, f, false)};
        if (to_player && voice::tells_of_tito(text.value))
            add(true, at,
                "the question speaks to the player (\"tú\") but this outcome tells of Tito: keep "
                "one grammatical person in the level");
        else if (!to_player && voice::tells_of_player(text.value))
            add(true, at,
                "the question tells of Tito but this outcome speaks to the player (\"tú\", "
                "\"te\") outside a quotation: keep one grammatical person in the level");
    }
}

// One count for both check_voice and summary, so the limits and the printed figures agree. A level
// enters the mother and phone lists once, however many of its fields match, but the verb and
// fragment lists once for each matching outcome, so a level number can repeat there.
ContentLint::VoiceCounts ContentLint::voice_counts() const {
    VoiceCounts c;
    for (const LevelRecord* r : set_.records()) {
        ++c.levels;
        bool mother = false, phone = false;
        for (Field f : content::all_fields) {
            mother = mother || voice::names_mother((*r)[f].value);
            phone = phone || voice::names_phone((*r)[f].value);
        }
        if (mother) c.mother_levels.push_back(r->number);
        if (phone) c.phone_levels.push_back(r->number);
        for (int k = 0; k < 4; ++k) {
            const std::string& a = (*r)[Field(int(Field::a1) + k)].value;
            if (a.empty()) continue;
            ++c.outcomes;
            if (voice::opens_with_own_verb(a, (*r)[Field(int(Field::o1) + k)].value))
                c.own_verb_levels.push_back(r->number);
            if (voice::closes_on_fragment(a)) c.fragment_levels.push_back(r->number);
        }
    }
    return c;
}

// Holds the whole set to its shares. Each list is in record order, so the element at index max is
// the first one over the allowance, and the finding points at that level; the size test before it
// keeps the index in range.
void ContentLint::check_voice() {
    const VoiceCounts c = voice_counts();
    const auto at_level = [this](int level, const std::string& what) {
        const LevelRecord* r = set_.record(level);
        return Where{r ? r->file : "", r ? r->line : 0,
                     "level " + std::to_string(level) + " " + what};
    };
    const auto list = [](const std::vector<int>& levels) {
        std::string out;
        for (int n : levels) out += (out.empty() ? "" : ", ") + std::to_string(n);
        return out;
    };
    // One level in eight, rounded down but at least one, so a small set may still have her: 100
    // levels allow 12, and the finding then lands on the 13th level that names her.
    const size_t mother_max = size_t(std::max(1, c.levels / 8));
    if (c.mother_levels.size() > mother_max)
        add(true, at_level(c.mother_levels[mother_max], "mother"),
            "Tito's mother is in " + std::to_string(c.mother_levels.size()) + " levels (" +
                list(c.mother_levels) + "); at most one level in eight (" +
                std::to_string(mother_max) + "): write her out of some, from this one on");
    if (c.phone_levels.size() > phones_max)
        add(false, at_level(c.phone_levels[phones_max], "phone"),
            "a phone is in " + std::to_string(c.phone_levels.size()) + " levels (" +
                list(c.phone_levels) + "); at most " + std::to_string(phones_max) +
                " in all: write it out of some, from this one on");
    // Counts outcomes, not levels: with 400 outcomes the limit is 66. Unlike the mother's share it
    // has no minimum, so with fewer than six outcomes a single short ending is an error.
    const size_t fragment_max = size_t(c.outcomes) / 6;
    if (c.fragment_levels.size() > fragment_max)
        add(true, at_level(c.fragment_levels[fragment_max], "outcomes"),
            std::to_string(c.fragment_levels.size()) + " of " + std::to_string(c.outcomes) +
                " outcomes close on a fragment of three words or fewer; at most one in six (" +
                std::to_string(fragment_max) + "): from this level on, close some otherwise");
}

// Reads the "Setting:" tags from the scenes files, then reports levels without one and neighbours
// that share one. It fills settings_ for check_variety and shared_settings_ for the summary, and
// resets both first.
void ContentLint::check_settings(const std::string& levels_dir) {
    settings_.clear();
    shared_settings_ = 0;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(levels_dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("scenes") && name.ends_with(".md")) files.push_back(entry.path());
    }
    // Directory order is unspecified. Sorting fixes which of two tags for one level counts as the
    // first, and keeps the findings in the same order from run to run.
    std::sort(files.begin(), files.end());
    // Where each level's heading stands, kept so that a level with a heading but no tag can be
    // reported at that heading instead of at its record.
    std::map<int, Setting> headings;
    for (const auto& path : files) {
        std::ifstream in(path);
        std::string line;
        // The level whose entry is being read, 0 for none. It starts afresh in each file, so a tag
        // above the first level heading belongs to no level and is ignored.
        int number = 0, line_no = 0;
        while (std::getline(in, line)) {
            ++line_no;
            if (line.starts_with("## Level ")) {
                // 9 is the length of "## Level ", so atoi reads the digits and stops at the colon
                // of "## Level 12: ...". Text that is no number gives 0, which falls outside the
                // range and closes the entry before it.
                number = std::atoi(line.c_str() + 9);
                if (number >= 1 && number <= content::LevelSet::level_count)
                    headings[number] = {path.string(), line_no, ""};
                else
                    number = 0;
            } else if (line.starts_with("Setting:") && number) {
                std::string name = line.substr(8);
                while (!name.empty() && (name.front() == ' ')) name.erase(0, 1);
                // Neighbours are compared by exact name, so trailing spaces, full stops and the
                // "\r" of Windows line ends are cut: "Setting: office. " and "Setting: office"
                // both give "office". Case still counts.
                while (!name.empty() &&
                       (name.back() == ' ' || name.back() == '.' || name.back() == '\r'))
                    name.pop_back();
                const Where at{path.string(), line_no,
                               "level " + std::to_string(number) + " setting"};
                if (name.empty())
                    add(true, at,
                        "the setting tag is empty: name the place, as \"Setting: office\"");
                else if (settings_.count(number))
                    add(true, at, "a second setting tag: a level has one");
                else
                    settings_[number] = {path.string(), line_no, name};
            }
        }
    }
    for (const LevelRecord* r : set_.records()) {
        if (settings_.count(r->number)) continue;
        const auto h = headings.find(r->number);
        if (h == headings.end())
            add(true, {r->file, r->line, "level " + std::to_string(r->number) + " setting"},
                "has no entry in the scenes files (scenes*.md): add \"## Level " +
                    std::to_string(r->number) + ": ...\" with a \"Setting: ...\" line");
        else
            add(true,
                {h->second.file, h->second.line, "level " + std::to_string(r->number) + " setting"},
                "the scenes entry has no setting tag: add a line \"Setting: ...\" under its "
                "heading");
    }
    // Each level is compared with the one numbered just before it, so three levels in a row with
    // one setting give two findings. A gap in the numbers breaks the chain.
    for (const auto& [number, setting] : settings_) {
        const auto before = settings_.find(number - 1);
        if (before == settings_.end() || before->second.name != setting.name) continue;
        ++shared_settings_;
        add(true, {setting.file, setting.line, "level " + std::to_string(number) + " setting"},
            "shares its setting \"" + setting.name + "\" with level " + std::to_string(number - 1) +
                ": neighbouring levels take place in different settings");
    }
}

// Sends each text that is present to the check for its kind, default and iOS variant alike, then
// judges the praise and the person over the level's default outcomes.
void ContentLint::check_record(const LevelRecord& r) {
    for (Field f : content::all_fields) {
        const content::FieldText& text = r[f];
        for (bool ios : {false, true}) {
            if (ios ? !text.ios : text.line == 0) continue;
            const Where at{r.file, ios ? text.ios_line : text.line, field_label(r.number, f, ios)};
            const std::string& value = ios ? *text.ios : text.value;
            if (f == Field::text)
                check_question(at, value);
            else if (content::is_option(f))
                check_option(at, content::field_slot(f), value);
            else
                check_outcome(at, value);
        }
    }

    // The praise rule has three cases: level 10 may not carry it, the right option must end with
    // it, and a wrong one may not hold either part. A level without a known right option passes
    // here, and check_answer_key reports the missing entry.
    const auto right = set_.right_option(r.number);
    for (int k = 0; k < 4; ++k) {
        const Field f = Field(int(Field::a1) + k);
        const content::FieldText& text = r[f];
        if (text.line == 0) continue;
        const Where at{r.file, text.line, field_label(r.number, f, false)};
        const bool carries = text.value.find(catchphrase) != std::string::npos ||
                             text.value.find(praise) != std::string::npos;
        if (r.number == 10 && carries)
            add(true, at,
                "level 10 has no right option, so none of its outcomes carries the catchphrase or "
                "the praise \"Tito es un crack. ¡Aprende de Tito!\": remove it");
        else if (right && *right == k + 1 && !text.value.ends_with(praise_and_catchphrase))
            add(true, at,
                "the right option's outcome must end with \"Tito es un crack. ¡Aprende de "
                "Tito!\", after its own twist");
        else if (right && *right != k + 1 && carries)
            add(true, at,
                "a wrong option's outcome carries the praise or the catchphrase \"Tito es un "
                "crack. ¡Aprende de Tito!\": only the right option's outcome ends with it");
    }
    check_person(r);
}

void ContentLint::check_question(const Where& at, const std::string& value) {
    const auto lines = split_lines(value);
    if (lines.size() < 2 || lines.size() > question_max_lines)
        add(true, at,
            "has " + std::to_string(lines.size()) +
                " lines; a question has 2 to 6 lines broken by \"#\" (the last one the question)");
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        const size_t len = chars(lines[i]);
        if (len == 0) add(true, at, "line " + n + " is empty: remove the extra \"#\"");
        if (len > question_line_max)
            add(true, at,
                "line " + n + " has " + std::to_string(len) +
                    " characters; at most 47 a line: break it with \"#\" or shorten it");
        // Measured besides the character count because letters differ in width: a line within 47
        // characters can still be too wide if it is full of broad ones.
        const double w = fonts_.text_width(flow::fonts::question, lines[i]);
        if (w > canvas_width)
            add(true, at,
                "line " + n + " is " + std::to_string(int(std::lround(w))) +
                    " wide in f_gd_q, wider than the screen's 600: shorten it or break it");
    }
    const size_t total = chars(value);
    if (total < question_min || total > question_max)
        add(true, at,
            "has " + std::to_string(total) + " characters; a question has 36 to 170 in all");
    const std::string& last = lines.back();
    // Comparing the last byte is enough, as "?" is ASCII and never part of a longer UTF-8
    // sequence. The empty test must come first: back() on an empty string is undefined.
    if (last.empty() || last.back() != '?')
        add(true, at, "the last line must be the question and end with \"?\"");
    if (last.find("Tito") == std::string::npos)
        add(false, at, "the question on the last line does not name Tito");
    check_common(at, value, true, 0);
}

// slot counts from 0, so slot 2 expects "c) ". The length limits include this prefix: the least,
// 7, leaves 4 characters of label.
void ContentLint::check_option(const Where& at, int slot, const std::string& value) {
    const std::string prefix = std::string(1, char('a' + slot)) + ") ";
    // Bytes taken up by the prefix, 3, or 4 with a space before it. It stays 0 if the prefix is
    // missing, which also drops the capital check, since there is no telling where the label
    // starts.
    size_t skip = 0;
    if (value.starts_with(prefix)) {
        skip = prefix.size();
    } else if (value.starts_with(" " + prefix)) {
        skip = prefix.size() + 1;
        add(false, at,
            "a space stands before \"" + prefix +
                "\" (the game has one such label; drop it "
                "unless it is that one)");
    } else {
        add(true, at, "must begin with the prefix \"" + prefix + "\" (letter, \")\" and a space)");
    }
    if (skip) {
        const std::u32string rest = rt::decode_utf8(std::string_view(value).substr(skip));
        // Opening signs may stand before the capital, as in "a) ¿Llama a Ana?", where the L is
        // tested. A label with nothing after them fails too.
        size_t i = 0;
        while (i < rest.size() && (rest[i] == U'¿' || rest[i] == U'¡' || rest[i] == U'“')) ++i;
        if (i == rest.size() || !is_capital(rest[i]))
            add(true, at, "the label must begin with a capital letter after \"" + prefix + "\"");
    }
    const auto lines = split_lines(value);
    if (lines.size() > 2)
        add(true, at,
            "has " + std::to_string(lines.size() - 1) +
                " \"#\"; a label is one line, or two split by a single \"#\"");
    if (lines.size() == 1 && chars(value) > label_one_line_max)
        add(true, at,
            "has " + std::to_string(chars(value)) +
                " characters on one line; at most 53, or split it in two with \"#\"");
    if (lines.size() == 2) {
        if (chars(lines[0]) > label_first_max)
            add(true, at,
                "first line has " + std::to_string(chars(lines[0])) +
                    " characters; a two-line label has at most 43 on its first line");
        if (chars(lines[1]) > label_second_max)
            add(true, at,
                "second line has " + std::to_string(chars(lines[1])) +
                    " characters; a two-line label has at most 50 on its second line");
        if (lines[1].empty()) add(true, at, "the second line is empty: remove the \"#\"");
    }
    const size_t total = chars(value);
    if (total < label_min || total > label_max)
        add(true, at, "has " + std::to_string(total) + " characters; a label has 7 to 92 in all");
    for (size_t i = 0; i < lines.size(); ++i) {
        const double w = fonts_.text_width(flow::fonts::answer, lines[i]);
        // Labels start at x 20, so 580 of the screen's 600 units are left.
        if (w > canvas_width - option_x)
            add(true, at,
                "line " + std::to_string(i + 1) + " is " + std::to_string(int(std::lround(w))) +
                    " wide in f_gd_a; drawn from x 20 it may be at most 580: shorten it" +
                    (lines.size() == 1 ? " or split it with \"#\"" : ""));
    }
    // With skip the speller begins after the prefix and does not take its letter for a word; the
    // other checks still read the whole label.
    check_common(at, value, false, skip);
}

void ContentLint::check_outcome(const Where& at, const std::string& value) {
    // Returns at once, so an empty outcome gives one finding and not a string of others that
    // follow from it.
    if (value.empty()) {
        add(true, at, "the outcome is empty: write what follows from this option");
        return;
    }
    if (value.find('#') != std::string::npos)
        add(true, at, "no \"#\" in an outcome: the typewriter wraps it; remove the \"#\"");
    const size_t total = chars(value);
    if (total > outcome_max)
        add(true, at,
            "has " + std::to_string(total) +
                " characters; an outcome has at most 409: shorten it by " +
                std::to_string(total - outcome_max));
    const size_t words = word_count(value);
    if (words > outcome_words_max)
        add(true, at, "has " + std::to_string(words) + " words; an outcome has at most 75");
    if (sentence_count(value) > outcome_sentences_max)
        add(false, at,
            "has " + std::to_string(sentence_count(value)) +
                " sentences; an outcome tells its ending in 1 to 7");
    // Searches for the part that survives a wrong opening, so "aprende de Tito" or a missing "¡"
    // is found. "¡" takes two bytes and "A" one, hence the step back of 3, and the pos < 3 test
    // keeps that subtraction from wrapping round. Only the first occurrence is compared.
    const auto pos = value.find("prende de Tito");
    if (pos != std::string::npos &&
        (pos < 3 || value.compare(pos - 3, catchphrase.size(), catchphrase) != 0))
        add(true, at, "the catchphrase is written exactly \"¡Aprende de Tito!\"");
    check_fit(at, value);
    check_common(at, value, false, 0);
}

// Breaks the text with the typewriter itself, at the width the game uses, and measures the result
// in the answer font. Outcomes and the epilogue share it.
void ContentLint::check_fit(const Where& at, const std::string& value) {
    const level::Words words = level::string_to_words(value);
    const long count = long(chars(value) + words.size());
    const auto width_of = [this](std::string_view s) {
        return fonts_.text_width(flow::fonts::answer, s);
    };
    const auto lines = level::typewriter_lines(words, outcome_width, count, width_of);
    const double sep = fonts_.text_height(flow::fonts::answer, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // From the centre of the first line down to the lower edge of the last. If a line were 30
    // high, 16 lines would end at 550 + 450 + 15 = 1015 and fit, while 17 would end at 1045, below
    // 1024.
    const double bottom = outcome_y + double(lines.size() - 1) * sep + sep / 2;
    if (bottom > canvas_height)
        add(true, at,
            "typed in f_gd_a it wraps to " + std::to_string(lines.size()) +
                " lines and its last line ends at y " + std::to_string(int(std::lround(bottom))) +
                ", below the screen's bottom at 1024: shorten it");
    // Lines are wrapped at 500 but reported only beyond 600, so one that overshoots the wrap and
    // still fits the screen is accepted.
    for (const std::string& line : lines)
        if (width_of(line) > canvas_width)
            add(true, at,
                "the wrapped line \"" + line + "\" is " +
                    std::to_string(int(std::lround(width_of(line)))) +
                    " wide, wider than the screen's 600: a word is too long");
}

// The rules shared by all texts. skip_bytes concerns spelling alone and counts bytes, not
// characters.
void ContentLint::check_common(const Where& at, const std::string& value, bool question_font,
                               size_t skip_bytes) {
    const std::u32string text = rt::decode_utf8(value);
    // The decoder's mark for bytes that are not UTF-8. Going on would bury this one cause under
    // findings about characters and words, so the check ends here.
    if (text.find(char32_t(0xFFFD)) != std::u32string::npos) {
        add(true, at, "is not valid UTF-8: save the file as UTF-8");
        return;
    }
    // A set, so a character used twenty times is reported once, in code order.
    std::set<char32_t> bad;
    for (char32_t c : text) {
        // "#" passes as ASCII, since its use is judged by the check for each kind of text; tabs
        // and line ends fall below 0x20 and are reported.
        const bool ascii = c >= 0x20 && c < 0x7F;
        if (!ascii && allowed_signs.find(c) == std::u32string_view::npos) bad.insert(c);
    }
    for (char32_t c : bad)
        add(true, at,
            "character " + describe(c) + " is not one the game's texts use (" +
                std::string(allowed_list) + ")");
    const rt::Font font = question_font ? flow::fonts::question : flow::fonts::answer;
    std::u32string missing;
    if (!fonts_.covers(font, value, &missing)) {
        std::set<char32_t> unique(missing.begin(), missing.end());
        std::string list;
        for (char32_t c : unique) list += (list.empty() ? "" : ", ") + describe(c);
        add(true, at,
            std::string("the font ") + flow::font_names[font.index] + " has no glyph for " + list);
    }
    if (value.find("  ") != std::string::npos)
        add(false, at, "holds a double space (it is typed as it stands)");
    if (const std::string fault = voice::quote_fault(value); !fault.empty()) add(true, at, fault);

    // Opening signs not yet closed, innermost last: "¿Vienes, ¡Tito!?" pushes both and closes them
    // in reverse. The first fault ends the scan, because after it the pairing of the rest means
    // little, so a text gets one sign finding at most.
    std::vector<char32_t> open;
    bool sign_error = false;
    // Names the innermost open sign, so it may be called only while open holds something.
    const auto unclosed = [&]() {
        const bool q = open.back() == U'¿';
        add(true, at,
            std::string(q ? "\"¿\" is not closed by \"?\"" : "\"¡\" is not closed by \"!\"") +
                " in the same sentence");
        sign_error = true;
    };
    for (size_t i = 0; i < text.size() && !sign_error; ++i) {
        const char32_t c = text[i];
        if (c == U'¿' || c == U'¡') {
            open.push_back(c);
        } else if (c == U'?' || c == U'!') {
            const char32_t opener = c == U'?' ? U'¿' : U'¡';
            if (open.empty()) {
                add(true, at,
                    std::string("\"") + rt::encode_utf8(c) + "\" without its opening \"" +
                        rt::encode_utf8(opener) +
                        "\": Spanish opens every question and exclamation");
                sign_error = true;
            } else if (open.back() != opener) {
                // A closing sign that does not match the innermost opener: "¡Qué?" is reported as
                // an unclosed "¡".
                unclosed();
            } else {
                open.pop_back();
            }
        } else if ((c == U'.' || c == U'…') && !open.empty() && ends_sentence(text, i)) {
            // A sentence may not end inside an open sign: "¿Duerme. Tito no?" fails at the dot,
            // while "¿Y si... no?" passes because a small letter follows the dots.
            unclosed();
        }
    }
    if (!sign_error && !open.empty()) unclosed();

    std::set<std::string> unknown;
    std::string chunk;
    // Spells one stretch between spaces or "#". The chunk is cleared before the digit test, since
    // the early return would otherwise leave it in front of the next one.
    const auto flush_chunk = [&]() {
        const std::u32string cps = rt::decode_utf8(chunk);
        chunk.clear();
        // A stretch with a digit, such as "3G" or "10º", is not spelled at all.
        if (std::any_of(cps.begin(), cps.end(), [](char32_t c) { return c >= U'0' && c <= U'9'; }))
            return;
        std::string word;
        const auto flush_word = [&]() {
            if (!word.empty() && !speller_.check(word)) unknown.insert(word);
            word.clear();
        };
        // Anything that is not a letter ends a word, so quotation marks and commas fall away and
        // "Wi-Fi" is looked up as "Wi" and "Fi".
        for (char32_t c : cps) {
            if (is_letter(c))
                word += rt::encode_utf8(c);
            else
                flush_word();
        }
        flush_word();
    };
    // Cutting at these bytes cannot split a character, as ASCII bytes do not occur inside longer
    // UTF-8 sequences. The min keeps substr from throwing if the skip is longer than the text.
    for (char c : value.substr(std::min(skip_bytes, value.size()))) {
        if (c == ' ' || c == '#')
            flush_chunk();
        else
            chunk += c;
    }
    // The last stretch has no space after it to set it off, so it is flushed by hand.
    flush_chunk();
    for (const std::string& w : unknown)
        add(true, at, "unknown word \"" + w + "\": fix its spelling or add it to words.txt");
}

// Compares the iOS variants with their defaults: present where the set expects one, same number of
// line breaks, same option letter, nearly the same length.
void ContentLint::check_variants(const std::vector<const LevelRecord*>& records) {
    // Lives across all levels, as the larger allowance is for one field of the whole game. The
    // first variant in record order to need it takes it.
    bool one_shorter_used = false;
    for (const LevelRecord* r : records) {
        for (Field f : content::all_fields) {
            const content::FieldText& text = (*r)[f];
            if (!set_.has_ios_variant(r->number, f) || text.line == 0) continue;
            if (!text.ios) {
                add(true, {r->file, text.line, field_label(r->number, f, false)},
                    "needs its milder iOS variant " + std::string(content::field_name(f)) +
                        "_ios (the game has one for " + set_.ios_variant_fields() + ")");
                continue;
            }
            const Where at{r->file, text.ios_line, field_label(r->number, f, true)};
            const std::string& v = *text.ios;
            if (v == text.value)
                add(false, at, "is the same as its default: soften the coarse word in it");
            const auto hashes = [](const std::string& s) {
                return std::count(s.begin(), s.end(), '#');
            };
            if (hashes(v) != hashes(text.value))
                add(true, at,
                    "has " + std::to_string(hashes(v)) + " \"#\" where its default has " +
                        std::to_string(hashes(text.value)) + ": keep the line breaks");
            // The first three bytes are the "a) " of a label; in one that begins with a space they
            // are " a)", so the variant must keep that space too.
            if (content::is_option(f) && v.substr(0, 3) != text.value.substr(0, 3))
                add(true, at, "must keep the letter prefix of its default");
            // Converted to long before subtracting, since size_t would wrap when the variant is
            // the longer one. A default of 60 and a variant of 50 give 10: let through once,
            // reported the next time. A variant 6 longer is reported in any case.
            const long shorter = long(chars(text.value)) - long(chars(v));
            if (std::labs(shorter) <= variant_slack) continue;
            if (shorter > variant_slack && shorter <= variant_one_shorter && !one_shorter_used) {
                one_shorter_used = true;
                continue;
            }
            add(true, at,
                "is " + std::to_string(std::labs(shorter)) + " characters " +
                    (shorter > 0 ? "shorter" : "longer") +
                    " than its default; a variant stays within 5 (one field of the game may be "
                    "up to 28 shorter)");
        }
    }
}

// Looks both ways: entries that fit no level, then levels that have no entry. The second half is
// left out if the key could not be read, as it would report nearly all levels for one cause.
void ContentLint::check_answer_key() {
    const std::string& file = set_.answers_file();
    for (const content::AnswerEntry& e : set_.answer_entries()) {
        const Where at{file, e.line, "level " + std::to_string(e.level) + " answer key"};
        if (e.level == 10)
            add(true, at,
                "level 10 has no right option (every option is right that day): remove its entry");
        else if (!set_.record(e.level))
            add(false, at, "an entry for a level that has no record yet");
    }
    if (!set_.answers_read()) return;  // the loader has said why
    for (const LevelRecord* r : set_.records())
        if (r->number != 10 && !set_.right_option(r->number))
            add(true, {file, 1, "level " + std::to_string(r->number) + " answer key"},
                "missing: add " + std::to_string(r->number) + " = the right option (1 to 4)");
}

// The epilogue is fixed, so its characters and words must match exactly rather than stay under a
// limit. It is typed like an outcome, which is why check_fit serves for both.
void ContentLint::check_epilogue() {
    const std::string& text = set_.epilogue();
    if (set_.epilogue_line() == 0) return;  // the loader has said what is missing
    const Where at{set_.epilogue_file(), set_.epilogue_line(), "epilogue field text"};
    if (chars(text) != epilogue_chars)
        add(true, at,
            "has " + std::to_string(chars(text)) + " characters; the epilogue has exactly 347");
    const size_t words = level::string_to_words(text).size();
    if (words != epilogue_words)
        add(true, at, "has " + std::to_string(words) + " words; the epilogue has exactly 67");
    if (text.find('#') != std::string::npos) add(true, at, "no \"#\" in the epilogue");
    if (text.find("  ") != std::string::npos) add(true, at, "no double spaces in the epilogue");
    check_fit(at, text);
    check_common(at, text, false, 0);
}

// Prints the set's figures beside their targets in brackets; nothing is judged here. The last
// line, the shared settings and the variety part come from members, so they are those of the last
// check_folder call.
std::string ContentLint::summary() const {
    std::map<size_t, int> question_lines;
    std::vector<size_t> q_line_chars, q_chars, o_chars, o_one_line, a_chars, a_words, a_sentences;
    int two_line = 0, empty_outcomes = 0, names_tito = 0, alone = 0, opens_tito = 0;
    int outcome_tito = 0, right_catch = 0, right_total = 0, wrong_catch = 0;
    std::set<int> two_line_levels;
    const auto records = set_.records();
    for (const LevelRecord* r : records) {
        const std::string& q = (*r)[Field::text].value;
        const auto lines = split_lines(q);
        ++question_lines[lines.size()];
        for (const auto& l : lines) q_line_chars.push_back(chars(l));
        q_chars.push_back(chars(q));
        names_tito += lines.back().find("Tito") != std::string::npos;
        alone += lines.back().starts_with("¿");
        opens_tito += q.starts_with("Tito");
        const auto right = set_.right_option(r->number);
        for (int k = 0; k < 4; ++k) {
            const std::string& o = (*r)[Field(int(Field::o1) + k)].value;
            o_chars.push_back(chars(o));
            if (o.find('#') != std::string::npos) {
                ++two_line;
                two_line_levels.insert(r->number);
            } else {
                o_one_line.push_back(chars(o));
            }
            const std::string& a = (*r)[Field(int(Field::a1) + k)].value;
            // Empty outcomes go in as zeros and so pull the medians down; they are also counted on
            // their own.
            a_chars.push_back(chars(a));
            a_words.push_back(word_count(a));
            a_sentences.push_back(sentence_count(a));
            empty_outcomes += a.empty();
            outcome_tito += a.starts_with("Tito");
            const bool carries = a.find(catchphrase) != std::string::npos;
            if (right && *right == k + 1) {
                ++right_total;
                // Asks for the catchphrase alone, so a right outcome can count here and still fail
                // check_record, which wants the praise before it.
                right_catch += a.ends_with(catchphrase);
            } else if (right) {
                wrong_catch += carries;
            }
        }
    }
    // Indexed directly by option number, 1 to 4, which is why there are five places and the first
    // is not printed.
    std::array<int, 5> spread{};
    for (const content::AnswerEntry& e : set_.answer_entries())
        if (set_.record(e.level)) ++spread[size_t(e.option)];

    std::ostringstream out;
    const auto n = [](auto v) { return std::to_string(v); };
    out << "Content summary: " << records.size()
        << " of 100 levels (in brackets: the full set of 100)\n";
    out << "  question lines:";
    const std::array<int, 7> line_target = {0, 0, 19, 45, 31, 4, 1};
    for (size_t k = 2; k <= 6; ++k)
        out << "  " << k << ": " << question_lines[k] << " [" << line_target[k] << "]";
    int other_lines = 0;
    // Questions outside 2 to 6 lines have no column of their own and are added up here, so the
    // counts still come to the number of levels.
    for (const auto& [k, v] : question_lines) other_lines += (k < 2 || k > 6) ? v : 0;
    if (other_lines) out << "  other: " << other_lines << " [0]";
    out << "\n";
    out << "  question characters a line: median " << median(q_line_chars) << " [32], max "
        << largest(q_line_chars) << " [47]\n";
    out << "  question characters in all: min " << smallest(q_chars) << " [36], median "
        << median(q_chars) << " [97], 90% up to " << percentile90(q_chars) << " [148], max "
        << largest(q_chars) << " [170]\n";
    out << "  question on the last line names Tito: " << names_tito
        << " [98]; stands alone: " << alone << " [91]; question opens with Tito: " << opens_tito
        << " [83]\n";
    out << "  label characters: min " << smallest(o_chars) << " [7], median " << median(o_chars)
        << " [22], max " << largest(o_chars) << " [92]; one-line max " << largest(o_one_line)
        << " [53]\n";
    out << "  two-line labels: " << two_line << " in " << two_line_levels.size()
        << " levels [16 in 11]\n";
    out << "  outcome characters: median " << median(a_chars) << " [about 205], 90% up to "
        << percentile90(a_chars) << " [298], max " << largest(a_chars) << " [409]; words max "
        << largest(a_words) << " [75]; sentences median " << median(a_sentences) << " [3]\n";
    out << "  empty outcomes: " << empty_outcomes
        << " [2]; outcomes opening with Tito: " << outcome_tito << " of " << a_chars.size()
        << " [262 of 400]\n";
    out << "  right option: a " << spread[1] << " [22]  b " << spread[2] << " [21]  c " << spread[3]
        << " [27]  d " << spread[4] << " [29]\n";
    out << "  catchphrase: ending " << right_catch << " of " << right_total
        << " right outcomes [91 of 99]; in wrong outcomes " << wrong_catch << " [2]\n";
    // Counted afresh from the records. The limit on the option's verb, half of the outcomes,
    // appears only in this summary; check_voice has no finding for it.
    const VoiceCounts v = voice_counts();
    out << "  voice: mother in " << v.mother_levels.size() << " levels [at most "
        << std::max(1, v.levels / 8) << "]; phones in " << v.phone_levels.size()
        << " levels [at most " << phones_max
        << "]; opening \"Tito\" + the option's verb: " << v.own_verb_levels.size() << " of "
        << v.outcomes << " outcomes [at most " << v.outcomes / 2
        << "]; closing on a short fragment: " << v.fragment_levels.size() << " [at most "
        << v.outcomes / 6 << "]; neighbours sharing a setting: " << shared_settings_ << " [0]\n";
    out << variety_summary_;
    out << "  errors: " << n(error_count())
        << ", warnings: " << n(int(findings_.size()) - error_count()) << "\n";
    return out.str();
}

}  // namespace lint
