/*
 * Decides whether a word is accepted Spanish, asking the game's own word set first and Hunspell
 * second. The two sources load independently and in either order; until a source is loaded it
 * knows no words. The loaders append to the caller's error list and also return whether they
 * succeeded.
 */
#include "speller.h"

#include <hunspell/hunspell.hxx>

#include <filesystem>
#include <fstream>

namespace lint {

namespace {

// The word with its first letter in lower case, for a capital at the start of a sentence.
std::string lower_first(const std::string& word) {
    // Each of these letters takes two bytes in UTF-8, so they are replaced as prefixes: "Árbol"
    // becomes "árbol". Arithmetic on one char works for A to Z alone.
    static const std::pair<std::string_view, std::string_view> accented[] = {
        {"Á", "á"}, {"É", "é"}, {"Í", "í"}, {"Ó", "ó"}, {"Ú", "ú"}, {"Ñ", "ñ"}, {"Ü", "ü"}};
    if (!word.empty() && word[0] >= 'A' && word[0] <= 'Z')
        return char(word[0] - 'A' + 'a') + word.substr(1);
    for (const auto& [upper, lower] : accented)
        if (word.starts_with(upper)) return std::string(lower) + word.substr(upper.size());
    return word;
}

}  // namespace

// Both are defined here, where Hunspell is a complete type; the header only declares it, and
// unique_ptr cannot delete an incomplete type.
Speller::Speller() = default;
Speller::~Speller() = default;

bool Speller::load_dictionary(const std::string& aff, const std::string& dic,
                              std::vector<std::string>& errors) {
    // Hunspell's constructor does not report a file it cannot open, so both are looked for first.
    // The first one missing ends the load.
    for (const std::string& path : {aff, dic}) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            errors.push_back(path +
                             ": missing Spanish dictionary: install the Debian package hunspell-es "
                             "(tools/install-deps.sh)");
            return false;
        }
    }
    hunspell_ = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
    return true;
}

bool Speller::load_words(const std::string& path, std::vector<std::string>& errors) {
    // Cleared before the file is opened, so a failed load leaves no old words behind.
    words_.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path +
                         ":1: missing: create it with the game's invented words, one a line");
        return false;
    }
    // The list may already hold errors from other loads, so success means that this call added
    // none.
    const size_t before = errors.size();
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Binary reading keeps the carriage return of a Windows line end, which would otherwise
        // become part of the word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        // A bad line is reported and left out, and reading goes on so that one run shows them all.
        if (line.find_first_of(" \t") != std::string::npos) {
            errors.push_back(path + ":" + std::to_string(number) +
                             ": one word a line, without spaces");
            continue;
        }
        words_.insert(line);
    }
    return errors.size() == before;
}

bool Speller::check(const std::string& word) {
    // A word listed in small letters also passes with a capital first letter; one listed with a
    // capital, like "Tito", does not pass as "tito".
    if (words_.count(word) || words_.count(lower_first(word))) return true;
    return hunspell_ && hunspell_->spell(word);
}

}  // namespace lint
