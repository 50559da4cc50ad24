#pragma once
#include <optional>
#include <string>
#include <vector>

namespace rt {

class AssetSource;

// A font of the game as fonts/fonts.toml gives it.
struct FontFile {
    std::string file;  // in the assets: "fonts/NAME.otf"
    int size = 0;
};

// The tables of fonts/fonts.toml that `names` names, in that order; one that
// is missing, wrong or names a missing file is nullopt, with "file:line:
// message" in `errors`, and so is a table that no name asks for.
std::vector<std::optional<FontFile>> read_font_table(const AssetSource& assets,
                                                     const std::vector<std::string>& names,
                                                     std::vector<std::string>& errors);

}  // namespace rt
