/*
 * Judges the wording of Spanish texts: how an outcome opens and closes, whom it speaks of, and how
 * its quotations are punctuated. Most tests decode the UTF-8 text, cut it into lower-case words
 * and compare those with fixed lists. The verb tests go further: they take the infinitive from an
 * option label, derive the stems its forms may begin with, and look for those in the outcome.
 * Accents are dropped only for verb comparison; elsewhere they tell words apart. The functions
 * keep nothing between calls but constant tables, so they can be called in any order.
 */
#include "voice.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "runtime/utf8.h"

namespace lint::voice {

namespace {

// Index i in one string is the other case of index i in the other, so both must change together.
// These strings also decide what counts as a letter, and so where words are cut.
constexpr std::u32string_view upper = U"ABCDEFGHIJKLMNOPQRSTUVWXYZÁÉÍÓÚÑÜ";
constexpr std::u32string_view lower = U"abcdefghijklmnopqrstuvwxyzáéíóúñü";

bool is_letter(char32_t c) {
    return upper.find(c) != std::u32string_view::npos || lower.find(c) != std::u32string_view::npos;
}

char32_t to_lower(char32_t c) {
    const size_t i = upper.find(c);
    return i == std::u32string_view::npos ? c : lower[i];
}

// Lower case without accents, for comparing verb forms.
char32_t folded(char32_t c) {
    c = to_lower(c);
    switch (c) {
        case U'á':
            return U'a';
        case U'é':
            return U'e';
        case U'í':
            return U'i';
        case U'ó':
            return U'o';
        case U'ú':
        case U'ü':
            return U'u';
        // The ñ is left alone, being a letter of its own in Spanish: "soñar" must not become
        // "sonar".
        default:
            return c;
    }
}

std::vector<std::u32string> words_of(std::u32string_view t, bool skip_quotes, bool fold) {
    // The last element is the word being built and may be empty; it is removed at the end if
    // nothing was added to it.
    std::vector<std::u32string> words(1);
    bool quoted = false;
    for (char32_t c : t) {
        if (c == U'“') quoted = true;
        if (c == U'”') quoted = false;
        // Skipped quoted letters act as separators, so words on either side of a quotation do not
        // join: Tito dice “ven ya” y sale gives tito, dice, y, sale. An unclosed “ hides the rest
        // of the text.
        if (!(skip_quotes && quoted) && is_letter(c)) {
            words.back() += fold ? folded(c) : to_lower(c);
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

std::u32string without_tag(std::string_view outcome) {
    std::string_view s = outcome;
    // Cut from the bytes before decoding, and only at the very end of the text.
    if (s.ends_with(praise_and_catchphrase)) s.remove_suffix(praise_and_catchphrase.size());
    std::u32string t = rt::decode_utf8(s);
    while (!t.empty() && t.back() == U' ') t.pop_back();
    return t;
}

bool ends_with(std::u32string_view s, std::u32string_view tail) {
    // The size test comes first, since the subtraction would wrap round for a tail longer than the
    // text.
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The infinitive that opens an option label, its clitics dropped ("pedirle" -> "pedir").
std::u32string option_infinitive(std::string_view label) {
    // The first three bytes of the label are not part of the wording. The limit keeps substr from
    // throwing on a shorter label, which then gives no words.
    const auto words =
        words_of(rt::decode_utf8(label.substr(std::min<size_t>(3, label.size()))), false, true);
    size_t i = 0;
    if (i < words.size() && words[i] == U"no") ++i;
    if (i == words.size()) return {};
    std::u32string w = words[i];
    static constexpr std::array<std::u32string_view, 10> clitics = {
        U"les", U"los", U"las", U"nos", U"le", U"lo", U"la", U"se", U"me", U"te"};
    // Two rounds, as an infinitive can carry two pronouns: "darselo" loses "lo", and "darse" is
    // accepted because it ends in "se"; the second round leaves "dar".
    for (int round = 0; round < 2; ++round) {
        for (std::u32string_view c : clitics) {
            if (ends_with(w, c) && w.size() > c.size() + 2) {
                const std::u32string rest = w.substr(0, w.size() - c.size());
                // A pronoun is dropped only if an infinitive, or one with "se", is left. "escuela"
                // ends in "la" too, but "escue" is no verb, so the word stays whole.
                if (ends_with(rest, U"ar") || ends_with(rest, U"er") || ends_with(rest, U"ir") ||
                    ends_with(rest, U"se")) {
                    w = rest;
                    break;
                }
            }
        }
    }
    if (ends_with(w, U"ar") || ends_with(w, U"er") || ends_with(w, U"ir")) return w;
    // An empty result means that the label does not open with a verb; callers then report no
    // repetition.
    return {};
}

// Stems a conjugated form of the verb may start with.
std::vector<std::u32string> verb_stems(const std::u32string& infinitive) {
    static const std::vector<std::pair<std::u32string_view, std::vector<std::u32string_view>>>
        irregular = {
            {U"decir", {U"dic", U"dij", U"dir"}},
            {U"hacer", {U"hac", U"hiz", U"hic", U"har"}},
            {U"ir", {U"va", U"fue", U"ir"}},
            {U"tener", {U"tien", U"tuv", U"tendr", U"ten"}},
            {U"poner", {U"pon", U"pus"}},
            {U"venir", {U"vien", U"vin", U"ven"}},
            {U"ser", {U"es", U"fue", U"era"}},
            {U"estar", {U"est"}},
            {U"dar", {U"da", U"dio"}},
            {U"ver", {U"ve", U"vio"}},
            {U"oir", {U"oy", U"oi"}},
            {U"saber", {U"sab", U"sup"}},
            {U"querer", {U"quier", U"quis"}},
            {U"poder", {U"pued", U"pud"}},
            {U"traer", {U"tra"}},
            {U"caer", {U"ca"}},
            {U"huir", {U"huy", U"hui"}},
            {U"salir", {U"sal"}},
        };
    std::u32string inf = infinitive;
    if (ends_with(inf, U"se")) inf.resize(inf.size() - 2);
    // A compound keeps its prefix: "proponer" -> "propon", "propus".
    for (const auto& [verb, stems] : irregular)
        if (inf == verb || (inf.size() > verb.size() && ends_with(inf, verb) && verb.size() > 3)) {
            // Only verbs longer than three letters match as the end of a compound. Otherwise
            // "pedir" would be taken for a compound of "ir", and "coser" for one of "ser".
            const std::u32string prefix = inf.substr(0, inf.size() - verb.size());
            std::vector<std::u32string> out;
            for (std::u32string_view s : stems) out.push_back(prefix + std::u32string(s));
            return out;
        }
    // A regular verb loses its two-letter ending: "pedir" gives "ped", to which the loop below
    // adds "pied" and "pid".
    std::u32string stem = inf.substr(0, inf.size() - 2);
    std::vector<std::u32string> out = {stem};
    // Stem-changing verbs: e -> ie or i, o -> ue, u -> ue, at any vowel of the stem.
    for (size_t i = 0; i < stem.size(); ++i) {
        // Each variant changes one vowel of the original stem, not of an earlier variant. Some are
        // no real forms, as "iempez" from "empezar"; they are only candidates to compare with.
        const auto with = [&](std::u32string_view r) {
            out.push_back(stem.substr(0, i) + std::u32string(r) + stem.substr(i + 1));
        };
        if (stem[i] == U'e') {
            with(U"ie");
            with(U"i");
        } else if (stem[i] == U'o' || stem[i] == U'u') {
            with(U"ue");
        }
    }
    // Spelling changes before e or o: "coger" -> "cojo", "sacar" -> "saqué", "pagar" -> "pague".
    if (ends_with(stem, U"g")) out.push_back(stem.substr(0, stem.size() - 1) + U"j");
    if (ends_with(stem, U"c")) out.push_back(stem.substr(0, stem.size() - 1) + U"qu");
    if (ends_with(stem, U"z")) out.push_back(stem.substr(0, stem.size() - 1) + U"c");
    return out;
}

}  // namespace

// Keeps the accents, unlike the verb tests, so the words come back in lower case but otherwise as
// written.
std::vector<std::string> words_outside_quotes(std::string_view text) {
    std::vector<std::string> out;
    for (const std::u32string& w : words_of(rt::decode_utf8(text), true, false))
        out.push_back(rt::encode_utf8(w));
    return out;
}

bool opens_with_own_verb(std::string_view outcome, std::string_view option_label) {
    // This exact opening makes words[0] "tito", which is why the search below starts at 1.
    if (!outcome.starts_with("Tito ")) return false;
    const std::u32string infinitive = option_infinitive(option_label);
    if (infinitive.empty()) return false;
    const auto words = words_of(rt::decode_utf8(outcome), false, true);
    // Pronouns, "no" and "ya" may stand between the name and its verb. In "Tito no le pide nada"
    // both "no" and "le" are passed over, and "pide" is compared.
    static const std::set<std::u32string> skipped = {U"se",  U"le", U"lo", U"la",  U"les", U"los",
                                                     U"las", U"me", U"te", U"nos", U"no",  U"ya"};
    size_t i = 1;
    while (i < words.size() && skipped.count(words[i])) ++i;
    if (i == words.size()) return false;
    const std::u32string& verb = words[i];
    // Any word that begins with a stem matches here; the ending is not checked as in is_verb_form.
    // For "pedir", the stem "pid" matches "pide".
    for (const std::u32string& stem : verb_stems(infinitive))
        if (!stem.empty() && verb.starts_with(stem)) return true;
    return false;
}

namespace {

// Whether `word` is `stem` and a verb ending, with an enclitic or two after it.
bool is_verb_form(const std::u32string& word, const std::u32string& stem) {
    if (stem.empty() || !word.starts_with(stem)) return false;
    // Frequent words that look like a stem with an ending: "como" would pass as "com" and "o" for
    // "comer". They are refused even where they are the verb.
    static const std::set<std::u32string> not_verbs = {U"como", U"para", U"entre", U"sobre",
                                                       U"cara", U"casa", U"cola",  U"vale"};
    if (not_verbs.count(word)) return false;
    std::u32string rest = word.substr(stem.size());
    static constexpr std::array<std::u32string_view, 10> clitics = {
        U"les", U"los", U"las", U"nos", U"le", U"lo", U"la", U"se", U"me", U"te"};
    // Removes up to two pronouns and leaves at least one letter. "dandoselo" with the stem "da"
    // has the rest "ndoselo", then "ndose", then "ndo", which is a listed ending.
    for (int round = 0; round < 2; ++round)
        for (std::u32string_view c : clitics)
            if (rest.size() > c.size() && ends_with(rest, c)) {
                rest.resize(rest.size() - c.size());
                break;
            }
    // Written without accents because the words are folded first: "pidió" is compared as "pid" and
    // "io". The empty ending accepts a stem that is already a form, such as "dio". Endings without
    // a first vowel serve stems that hold it, as "fue" and "ron" in "fueron".
    static const std::set<std::u32string> endings = {
        U"",     U"a",    U"as",   U"an",   U"e",     U"es",    U"en",   U"o",     U"io",
        U"amos", U"emos", U"imos", U"aron", U"ieron", U"aba",   U"aban", U"ia",    U"ian",
        U"ara",  U"era",  U"ira",  U"aran", U"eran",  U"iran",  U"ando", U"iendo", U"yendo",
        U"ado",  U"ada",  U"ados", U"adas", U"ido",   U"ida",   U"idos", U"idas",  U"ar",
        U"er",   U"ir",   U"ue",   U"uen",  U"iera",  U"ieran", U"ase",  U"iese",  U"aria",
        U"eria", U"iria", U"ste",  U"s",    U"n",     U"ron",   U"ndo",  U"do",    U"r"};
    return endings.count(rest) > 0;
}

}  // namespace

// Wider than opens_with_own_verb: the outcome need not start with "Tito", and the verb may be any
// of the first five words outside quotations. For "pedir", "Al final, Tito pide perdón" matches on
// its fourth word. The ending must fit as well, since a bare stem would match too much in five
// free words.
bool restates_own_verb(std::string_view outcome, std::string_view option_label) {
    const std::u32string infinitive = option_infinitive(option_label);
    if (infinitive.empty()) return false;
    const auto stems = verb_stems(infinitive);
    const auto words = words_of(rt::decode_utf8(outcome), true, true);
    constexpr size_t opening_words = 5;
    for (size_t i = 0; i < words.size() && i < opening_words; ++i)
        for (const std::u32string& stem : stems)
            if (is_verb_form(words[i], stem)) return true;
    return false;
}

// Compares words and not bytes, so an opening mark does not matter: "¡Tito corre!" counts, "Al
// final, Tito corre" does not.
bool opens_with_tito(std::string_view outcome) {
    const auto words = words_of(rt::decode_utf8(outcome), false, false);
    return !words.empty() && words.front() == U"tito";
}

size_t unstopped_quote(std::string_view text) {
    const std::u32string t = rt::decode_utf8(text);
    size_t bytes = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const size_t at = bytes;
        // The scan goes by characters but the result is a byte offset into `text`, so the encoded
        // sizes are added up along the way. In “Sí” the closing mark is character 3 but byte 6, as
        // “ takes three bytes and í two.
        bytes += rt::encode_utf8(t[i]).size();
        if (t[i] != U'”') continue;
        // What follows the closing mark, past one space or line break.
        size_t next = i + 1;
        if (next < t.size() && (t[next] == U' ' || t[next] == U'#')) ++next;
        const bool ends_text = next == t.size();
        // Needs a gap after the mark and then a capital or an opening mark. “Ven” Luego is
        // reported; “Ven” dice is not, since the sentence goes on, nor is “Ven”. Luego, where the
        // stop follows at once.
        const bool new_sentence =
            next > i + 1 && next < t.size() &&
            (upper.find(t[next]) != std::u32string_view::npos ||
             std::u32string_view(U"¿¡“").find(t[next]) != std::u32string_view::npos);
        if (ends_text || new_sentence) return at;
    }
    return std::string_view::npos;
}

// True when the last sentence has one to three words. "Tito abre la puerta. Nadie dentro." closes
// on two words and is a fragment; so is a whole outcome of three words or fewer.
bool closes_on_fragment(std::string_view outcome) {
    std::u32string t = without_tag(outcome);
    if (t.empty()) return false;
    // The last sentence starts after the sentence end before the final mark.
    size_t end = t.size();
    while (end > 0 && std::u32string_view(U".…!?”’)").find(t[end - 1]) != std::u32string::npos)
        --end;
    size_t start = end;
    while (start > 0) {
        const char32_t c = t[start - 1];
        // A mark ends the earlier sentence only if a space follows it, so the dots within "..." do
        // not cut. A colon counts as well: what follows it is judged as a sentence of its own.
        if ((c == U'.' || c == U'…' || c == U'?' || c == U'!' || c == U':') && start < t.size() &&
            t[start] == U' ')
            break;
        // A closing mark ends a sentence only with a stop inside it. After “¿Vienes?” a new
        // sentence begins, but “Ven” dice is read on as one.
        if ((c == U'”' || c == U')') && start >= 2 &&
            std::u32string_view(U".…?!").find(t[start - 2]) != std::u32string::npos &&
            start < t.size() && t[start] == U' ')
            break;
        --start;
    }
    const auto words = words_of(std::u32string_view(t).substr(start, end - start), false, false);
    return !words.empty() && words.size() <= 3;
}

namespace {

const std::set<std::u32string>& second_person() {
    // Compared with unfolded words, since accents matter here: "estás" speaks to someone, while
    // "estas" only means "these".
    static const std::set<std::u32string> words = {
        U"tú",   U"tu",     U"tus",    U"ti",     U"contigo", U"te",      U"estás",
        U"eres", U"tienes", U"vas",    U"haces",  U"puedes",  U"quieres", U"sabes",
        U"has",  U"llevas", U"vienes", U"quitas", U"pasas",   U"vacías"};
    return words;
}

}  // namespace

// Quotations are left out, so a character saying “tú” to another does not count as the text
// speaking to the player.
bool speaks_to_player(std::string_view text) {
    for (const std::u32string& w : words_of(rt::decode_utf8(text), true, false))
        if (second_person().count(w)) return true;
    return false;
}

bool tells_of_player(std::string_view outcome) {
    // The closing tag is removed first, so that its words cannot decide the answer. The text is
    // encoded again because speaks_to_player takes UTF-8.
    return speaks_to_player(rt::encode_utf8(without_tag(outcome)));
}

bool tells_of_tito(std::string_view outcome) {
    for (const std::u32string& w : words_of(without_tag(outcome), true, false))
        if (w == U"tito") return true;
    return false;
}

bool names_mother(std::string_view text) {
    const auto words = words_of(rt::decode_utf8(text), false, false);
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] == U"mamá") return true;
        // "madre" alone may be anybody's, so it needs "su" or "tu" before it or "de Tito" after
        // it: "la madre de Ana" does not count. "mamá" is enough by itself. Quoted words count
        // too, and the cast check of the variety rules depends on this answer.
        if (words[i] != U"madre") continue;
        if (i > 0 && (words[i - 1] == U"su" || words[i - 1] == U"tu")) return true;
        if (i + 2 < words.size() && words[i + 1] == U"de" && words[i + 2] == U"tito") return true;
    }
    return false;
}

bool names_phone(std::string_view text) {
    // Whole words are compared, accents included, so each plural has to be listed too.
    for (const std::u32string& w : words_of(rt::decode_utf8(text), false, false))
        if (w == U"móvil" || w == U"móviles" || w == U"teléfono" || w == U"teléfonos") return true;
    return false;
}

std::string quote_fault(std::string_view text) {
    const std::u32string t = rt::decode_utf8(text);
    // Stops at the first fault in reading order, so a text with two shows the second only after
    // the first is mended. Writing i + 1 on the left keeps an empty text from wrapping the size
    // below zero.
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        // A dot before the stop marks an ellipsis written as dots, which may stay inside the
        // quotation: “Pues...” passes, “Pues.” does not.
        if (t[i] == U'.' && t[i + 1] == U'”' && (i == 0 || t[i - 1] != U'.'))
            return "a full stop stands inside the closing quote: write “…”. with the stop after "
                   "the closing mark";
        if (t[i] == U'“') {
            size_t j = i + 1;
            while (j < t.size() && t[j] != U' ' && t[j] != U'”' && t[j] != U'#') ++j;
            // The scan ends at the first space, closing mark or "#", so only a break right after
            // the first word is a fault: “Ven#aquí” is reported, “Ven aquí#ya” is not.
            if (j < t.size() && t[j] == U'#')
                return "a \"#\" splits the opening of a quotation, leaving its first word alone "
                       "at a line's end: break the line before the “ or further on";
        }
    }
    return "";
}

}  // namespace lint::voice
