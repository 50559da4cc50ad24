#pragma once
#include <map>
#include <string>
#include <vector>

#include "content/level_set.h"

namespace sdl {
class FontSet;
}

namespace lint {

class Speller;

struct Finding {
    bool error = true;
    std::string file;
    int line = 0;
    std::string message;  // "level N field F: rule", or a loader message with its own place

    std::string format() const;
};

// Checks the level content set against the rules of its form, of the screen it is drawn on
// (with the real fonts) and of the content guide's voice that a program can check.
class ContentLint {
  public:
    ContentLint(sdl::FontSet& fonts, Speller& speller) : fonts_(fonts), speller_(speller) {}

    // Loads the folder (blocks, answers.toml, epilogue.toml, words.txt) and checks it all.
    void check_folder(const std::string& levels_dir);

    const std::vector<Finding>& findings() const { return findings_; }
    int error_count() const;
    // The sizes of the set beside those of the full set of 100 levels.
    std::string summary() const;
    const content::LevelSet& levels() const { return set_; }
    // Reports what comes back too often across the set as warnings, not errors.
    void set_variety_warnings_only(bool on) { variety_warnings_only_ = on; }

  private:
    struct VoiceCounts {
        std::vector<int> mother_levels, phone_levels;
        std::vector<int> own_verb_levels;  // a level once for each such outcome
        std::vector<int> fragment_levels;
        int outcomes = 0;
        int levels = 0;
    };
    VoiceCounts voice_counts() const;

    struct Setting {
        std::string file;
        int line = 0;
        std::string name;
    };

    struct Where {
        std::string file;
        int line = 0;
        std::string label;  // "level 3 field o2_ios"
    };

    void check_record(const content::LevelRecord& record);
    void check_question(const Where& at, const std::string& value);
    void check_option(const Where& at, int slot, const std::string& value);
    void check_outcome(const Where& at, const std::string& value);
    // What every text keeps: its characters, the font, the opening signs, the spelling.
    void check_common(const Where& at, const std::string& value, bool question_font,
                      size_t skip_bytes);
    // Whether a paragraph typed like an outcome stays on the screen.
    void check_fit(const Where& at, const std::string& value);
    // One grammatical person a level: a question that speaks to the player is answered so.
    void check_person(const content::LevelRecord& record);
    // The shares of the whole set: the mother, phones, openings, closing fragments.
    void check_voice();
    // The setting tag of each level in the scenes files; neighbours never share one.
    void check_settings(const std::string& levels_dir);
    // What comes back too often across the set (variety.h).
    void check_variety(const std::string& levels_dir);
    void check_variants(const std::vector<const content::LevelRecord*>& records);
    void check_answer_key();
    void check_epilogue();

    void add(bool error, const Where& at, const std::string& rule);

    sdl::FontSet& fonts_;
    Speller& speller_;
    content::LevelSet set_;
    std::vector<Finding> findings_;
    std::map<int, Setting> settings_;
    int shared_settings_ = 0;
    bool variety_warnings_only_ = false;
    std::string variety_summary_;
};

}  // namespace lint
