/*
 * Measures repetition over the whole level set, which no single level can show. A Checker is built
 * for one call and runs its five checks in turn; they share its list of findings and its summary
 * stream, so the call order is the order of the output. Outcome and quotation rules lean on the
 * voice helpers, while stock phrases and characters are compared with two TOML files in the levels
 * folder. Where a limit covers the whole set, the finding is placed on the first text or level
 * past it, so that the author knows where to begin rewriting.
 */
#include "variety.h"

#include <toml++/toml.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "runtime/utf8.h"
#include "voice.h"

namespace lint::variety {

using content::Field;
using content::LevelRecord;

namespace {

// The two alphabets are parallel: a letter's index in one is the index of its other case in the
// other. A letter added to one must be added to both at the same place, or lowered() maps wrongly
// or reads past the end.
constexpr std::u32string_view upper = U"ABCDEFGHIJKLMNOPQRSTUVWXYZÁÉÍÓÚÑÜ";
constexpr std::u32string_view lower = U"abcdefghijklmnopqrstuvwxyzáéíóúñü";

// Decodes first, so that accented letters are single elements and "Á" becomes "á". Accents are
// kept, and characters outside the table stay as they are.
std::u32string lowered(std::string_view text) {
    std::u32string t = rt::decode_utf8(text);
    for (char32_t& c : t)
        if (const size_t i = upper.find(c); i != std::u32string_view::npos) c = lower[i];
    return t;
}

bool is_letter(char32_t c) {
    return lower.find(c) != std::u32string_view::npos || upper.find(c) != std::u32string_view::npos;
}

// Occurrences of `phrase` in `text`, whole words at its ends where it starts or ends on a letter.
int occurrences(const std::u32string& text, const std::u32string& phrase) {
    // An empty phrase would be found at every position.
    if (phrase.empty()) return 0;
    int n = 0;
    for (size_t at = text.find(phrase); at != std::u32string::npos;
         at = text.find(phrase, at + 1)) {
        // A letter just before the match means that it begins inside a longer word, so "tan" is
        // not counted in "montan". A phrase that starts on a mark needs no such boundary.
        const bool starts_clean = !is_letter(phrase.front()) || at == 0 || !is_letter(text[at - 1]);
        size_t end = at + phrase.size();
        // A plural counts as its singular: "fiambrera" finds "fiambreras".
        if (is_letter(phrase.back()) && end < text.size() && text[end] == U's') ++end;
        // Tested after the optional "s". For "fiambrera" in "las fiambreras" the match starts at 4
        // and ends at 13, the "s" moves the end to 14, the text ends there, and it counts. In
        // "fiambrerita" the phrase is not found at all.
        const bool ends_clean =
            !is_letter(phrase.back()) || end == text.size() || !is_letter(text[end]);
        n += starts_clean && ends_clean;
    }
    return n;
}

std::string list(const std::vector<int>& levels) {
    std::string out;
    for (int n : levels) out += (out.empty() ? "" : ", ") + std::to_string(n);
    return out;
}

std::string field_label(int level, Field f) {
    return "level " + std::to_string(level) + " field " + std::string(content::field_name(f));
}

// "name count" pairs, most used first, the first eight, as the summary lists them.
std::string ranked(const std::map<std::string, std::vector<int>>& by_name) {
    // Counts go first in the pairs for sorting. Equal counts are ordered by name, so the summary
    // is the same from run to run.
    std::vector<std::pair<size_t, std::string>> order;
    for (const auto& [name, levels] : by_name) order.emplace_back(levels.size(), name);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::string out;
    for (size_t i = 0; i < order.size() && i < 8; ++i)
        out.append(i ? ", " : " ")
            .append(order[i].second)
            .append(" ")
            .append(std::to_string(order[i].first));
    return out;
}

// Holds references to the arguments of check(), so it must not outlive that call. It is filled by
// position there, so the order of the members matters.
struct Checker {
    const content::LevelSet& set;
    const std::string& dir;
    const std::map<int, Setting>& settings;
    bool as_errors;
    Report report;
    std::ostringstream summary;

    void add(const std::string& file, int line, const std::string& message) {
        report.findings.push_back({as_errors, file, line, message});
    }
    void add_at(const LevelRecord& r, Field f, const std::string& rule) {
        const content::FieldText& t = r[f];
        add(r.file, t.line ? t.line : r.line, field_label(r.number, f) + ": " + rule);
    }

    // The table `name` of `file`, or null with a finding that says what the file holds.
    const toml::table* table_of(const std::string& file, toml::table& doc, const char* name,
                                const std::string& holds) {
        // A file that cannot be opened is also reported through parse_error, so a missing file
        // gives a finding and does not end the run.
        try {
            doc = toml::parse_file(file);
        } catch (const toml::parse_error& e) {
            add(file, int(e.source().begin.line), std::string(e.description()) + ": " + holds);
            return nullptr;
        }
        // The returned table lives inside `doc`, which the caller owns and must keep for as long
        // as it uses the pointer.
        const toml::table* table = doc[name].as_table();
        if (!table) add(file, 1, std::string("has no [") + name + "] table: " + holds);
        return table;
    }

    void openings();
    void quotes();
    void tics();
    void setting_counts();
    void cast();
};

// Applies two kinds of limit to each habit: a share of all outcomes in the set, and a ban on a
// level where all four outcomes share it. The second holds even when the set is well under its
// share.
void Checker::openings() {
    int outcomes = 0;
    std::vector<std::pair<int, Field>> tito, restated;
    std::vector<int> all_tito, all_restated;
    for (const LevelRecord* r : set.records()) {
        int level_tito = 0, level_restated = 0, level_outcomes = 0;
        for (int k = 0; k < 4; ++k) {
            // Relies on a1 to a4, and o1 to o4, being consecutive values of Field, so that outcome
            // k is paired with option k.
            const Field f = Field(int(Field::a1) + k);
            const std::string& a = (*r)[f].value;
            // Unwritten outcomes do not count towards the total, so the percentages hold for a set
            // that is still being written.
            if (a.empty()) continue;
            ++outcomes;
            ++level_outcomes;
            if (voice::opens_with_tito(a)) {
                ++level_tito;
                tito.emplace_back(r->number, f);
            }
            if (voice::restates_own_verb(a, (*r)[Field(int(Field::o1) + k)].value)) {
                ++level_restated;
                restated.emplace_back(r->number, f);
            }
        }
        // Needs four written outcomes: a level with only three, all opening with "Tito", is not
        // reported here.
        if (level_outcomes == 4 && level_tito == 4) {
            all_tito.push_back(r->number);
            add_at(*r, Field::a1,
                   "all four outcomes open with \"Tito\": start some on the consequence, "
                   "another character, a place, a time or a line of speech");
        }
        if (level_outcomes == 4 && level_restated == 4) {
            all_restated.push_back(r->number);
            add_at(*r, Field::a1,
                   "all four outcomes restate their option's own verb: the player has just read "
                   "it; start on what follows");
        }
    }
    // Integer division rounds the limit down. With 50 outcomes, 40 % allows 20 and 25 % allows 12.
    const size_t tito_max = size_t(outcomes * tito_openings_percent / 100);
    const size_t verb_max = size_t(outcomes * own_verb_percent / 100);
    if (tito.size() > tito_max) {
        // The list is in the order of the records, so index tito_max is the first outcome over the
        // limit: with 20 allowed, tito[20] is the 21st.
        const auto& [level, f] = tito[tito_max];
        add_at(*set.record(level), f,
               std::to_string(tito.size()) + " of " + std::to_string(outcomes) +
                   " outcomes open with \"Tito\"; at most " +
                   std::to_string(tito_openings_percent) + " % (" + std::to_string(tito_max) +
                   "): from this one on, open some otherwise");
    }
    if (restated.size() > verb_max) {
        const auto& [level, f] = restated[verb_max];
        add_at(*set.record(level), f,
               std::to_string(restated.size()) + " of " + std::to_string(outcomes) +
                   " outcomes restate their option's own verb in their first words; at most " +
                   std::to_string(own_verb_percent) + " % (" + std::to_string(verb_max) +
                   "): from this one on, start on the consequence");
    }
    summary << "  variety: opening with \"Tito\": " << tito.size() << " of " << outcomes
            << " [at most " << tito_max << "]; restating the option's verb: " << restated.size()
            << " [at most " << verb_max
            << "]; levels where all four open with \"Tito\": " << all_tito.size()
            << " [0]; where all four restate: " << all_restated.size() << " [0]\n";
}

void Checker::quotes() {
    int unstopped = 0;
    for (const LevelRecord* r : set.records())
        for (Field f : content::all_fields) {
            if (content::is_option(f)) continue;  // labels end without a stop
            const content::FieldText& t = (*r)[f];
            // The iOS wording of a field is checked as a text of its own, with its own line and an
            // "_ios" label. Each wording adds at most one to the count, because the helper returns
            // only the first unstopped quotation.
            for (bool ios : {false, true}) {
                if (ios && !t.ios) continue;
                if (voice::unstopped_quote(ios ? *t.ios : t.value) == std::string_view::npos)
                    continue;
                ++unstopped;
                add(r->file, ios ? t.ios_line : t.line,
                    field_label(r->number, f) + (ios ? "_ios" : "") +
                        ": a quotation ends its sentence with no full stop after the closing "
                        "mark: write “…?”. as the rest of the set does");
            }
        }
    summary << "  quotations ending a sentence with no stop: " << unstopped << " [0]\n";
}

// For each phrase, adds up its uses over the whole set and reports once, at the field where the
// total passes the allowed count. With 2 allowed and one use a field, that is the third field;
// with 0 allowed, it is the first.
void Checker::tics() {
    const std::string file = (std::filesystem::path(dir) / "tics.toml").string();
    toml::table doc;
    const toml::table* tics =
        table_of(file, doc, "tics", "list the stock phrases as [tics] \"phrase\" = allowed count");
    if (!tics) return;
    summary << "  tics:";
    for (const auto& [key, node] : *tics) {
        const auto allowed = node.value<int64_t>();
        const int line = int(node.source().begin.line);
        // A bad count skips only this phrase; the others are still counted.
        if (!allowed || *allowed < 0) {
            std::string message = "\"";
            message += key.str();
            message += "\": the allowed count is a whole number";
            add(file, line, message);
            continue;
        }
        const std::u32string phrase = lowered(key.str());
        int count = 0;
        std::vector<int> levels;
        bool reported = false;
        for (const LevelRecord* r : set.records())
            for (Field f : content::all_fields) {
                const int n = occurrences(lowered((*r)[f].value), phrase);
                if (n == 0) continue;
                count += n;
                levels.push_back(r->number);
                if (count > *allowed && !reported) {
                    reported = true;
                    add_at(*r, f,
                           "the stock phrase \"" + std::string(key.str()) +
                               "\" passes its allowed count (" + std::to_string(*allowed) +
                               ", tics.toml) here: say it another way");
                }
            }
        // Written after the loop, when all the levels are known. It relies on the last finding
        // being the one this phrase added, so nothing else may add a finding between the two
        // places.
        if (reported) report.findings.back().message += " (in levels " + list(levels) + ")";
        summary << " " << key.str() << " " << count << " [" << *allowed << "];";
    }
    summary << "\n";
}

void Checker::setting_counts() {
    std::map<std::string, std::vector<int>> by_name;
    for (const auto& [level, s] : settings) {
        std::vector<int>& levels = by_name[s.name];
        levels.push_back(level);
        // The map is ordered by level, and the test is for equality, so each overused setting is
        // reported once, at its 13th level.
        if (levels.size() == size_t(setting_max) + 1)
            add(s.file, s.line,
                "level " + std::to_string(level) + " setting: \"" + s.name +
                    "\" is the setting of " + std::to_string(setting_max + 1) +
                    " levels from this one on; at most " + std::to_string(setting_max) +
                    ": move some elsewhere");
    }
    summary << "  settings:" << ranked(by_name) << " [at most " << setting_max << " each]\n";
}

// Works in two passes: the first reads the table into a map by level, the second walks the set's
// records. Neighbours can be compared only once both entries have been read, whatever their order
// in the file.
void Checker::cast() {
    const std::string file = (std::filesystem::path(dir) / "cast.toml").string();
    toml::table doc;
    const toml::table* table = table_of(
        file, doc, "cast", "list each level's secondary characters as [cast] N = [\"boss\"]");
    if (!table) return;
    struct Entry {
        int line = 0;
        std::set<std::string> names;
    };
    std::map<int, Entry> cast;
    for (const auto& [key, node] : *table) {
        const int line = int(node.source().begin.line);
        const std::string k(key.str());
        const int level = std::atoi(k.c_str());
        const toml::array* names = node.as_array();
        // Turning the number back into text rejects keys that atoi would accept, such as "07" or
        // "7a". Text that is no number gives 0 and fails the range.
        if (level < 1 || level > content::LevelSet::level_count || std::to_string(level) != k ||
            !names) {
            add(file, line, "\"" + k + "\": a level number 1 to 100 = a list of names");
            continue;
        }
        // The entry is made even for an empty list, which is how a level says that it has no
        // secondary characters; a missing key is reported below. A name repeated in one list
        // counts once.
        Entry& e = cast[level];
        e.line = line;
        for (const toml::node& n : *names)
            if (const auto name = n.value<std::string>()) e.names.insert(*name);
    }
    std::map<std::string, std::vector<int>> by_name;
    for (const LevelRecord* r : set.records()) {
        const auto it = cast.find(r->number);
        if (it == cast.end()) {
            add(file, 1,
                "level " + std::to_string(r->number) + " cast: no entry; add " +
                    std::to_string(r->number) + " = [the secondary characters] (or [])");
            continue;
        }
        const Entry& e = it->second;
        for (const std::string& name : e.names) by_name[name].push_back(r->number);
        bool mother = false;
        for (Field f : content::all_fields) mother = mother || voice::names_mother((*r)[f].value);
        // Texts and cast must agree in both directions, so either one without the other is a
        // finding.
        if (mother != (e.names.count("mother") > 0))
            add(file, e.line,
                "level " + std::to_string(r->number) + " cast: the texts " +
                    (mother ? "bring in Tito's mother but the cast lacks \"mother\""
                            : "never bring in Tito's mother but the cast names \"mother\""));
        // Only the level before is looked up, so each pair of neighbours is compared once and
        // reported at the later level. Level 1 finds no entry 0. A neighbour listed in the cast
        // but absent from the set is passed over.
        const auto before = cast.find(r->number - 1);
        if (before == cast.end() || !set.record(r->number - 1)) continue;
        for (const std::string& name : e.names)
            if (before->second.names.count(name))
                add(file, e.line,
                    "level " + std::to_string(r->number) + " cast: \"" + name +
                        "\" is also in level " + std::to_string(r->number - 1) +
                        ": neighbouring levels have different secondary characters");
    }
    summary << "  cast:" << ranked(by_name) << "\n";
}

}  // namespace

Report check(const content::LevelSet& set, const std::string& levels_dir,
             const std::map<int, Setting>& settings, bool as_errors) {
    Checker c{set, levels_dir, settings, as_errors, {}, {}};
    c.openings();
    c.quotes();
    c.tics();
    c.setting_counts();
    c.cast();
    // Taken last, because each check appends its own lines to the stream.
    c.report.summary = c.summary.str();
    return c.report;
}

}  // namespace lint::variety
