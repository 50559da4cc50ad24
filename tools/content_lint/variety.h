#pragma once
#include <map>
#include <string>
#include <vector>

#include "content/level_set.h"
#include "content_lint.h"

// What a reader of the whole set notices coming back: outcomes that open the same way,
// stock phrases (tics.toml), a setting or a secondary character (cast.toml) in too many
// levels or in two neighbouring ones, and quotations that end a sentence with no stop.
namespace lint::variety {

inline constexpr int setting_max = 12;
inline constexpr int tito_openings_percent = 40;
inline constexpr int own_verb_percent = 25;

struct Setting {
    std::string file;
    int line = 0;
    std::string name;
};

struct Report {
    std::vector<Finding> findings;
    std::string summary;  // lines of the content summary, each ending in "\n"
};

// `settings` are the setting tags of the scenes files by level. With `as_errors` false every
// finding is a warning, to see where the set stands without failing the build.
Report check(const content::LevelSet& set, const std::string& levels_dir,
             const std::map<int, Setting>& settings, bool as_errors);

}  // namespace lint::variety
