#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

class Hunspell;

namespace lint {

// Spanish spelling from Hunspell's es_ES dictionary, plus the game's own invented words.
class Speller {
  public:
    Speller();
    ~Speller();
    Speller(const Speller&) = delete;
    Speller& operator=(const Speller&) = delete;

    bool load_dictionary(const std::string& aff, const std::string& dic,
                         std::vector<std::string>& errors);
    // One word a line; replaces the words of an earlier call. Empty lines are skipped.
    bool load_words(const std::string& path, std::vector<std::string>& errors);

    bool check(const std::string& word);

  private:
    std::unique_ptr<Hunspell> hunspell_;
    std::set<std::string> words_;
};

}  // namespace lint
