/*
 * Checks the font table in two passes, first for tables nobody asked for, then for each wanted
 * name. Faults are gathered rather than stopping at the first, and a slot is filled only after its
 * entry passes every check. Filled slots alone do not mean success, since an unknown table adds an
 * error without emptying one.
 */
#include "runtime/font_table.h"

#include <algorithm>

#include "runtime/asset_source.h"
#include "runtime/toml_file.h"

namespace rt {

std::vector<std::optional<FontFile>> read_font_table(const AssetSource& assets,
                                                     const std::vector<std::string>& names,
                                                     std::vector<std::string>& errors) {
    std::vector<std::optional<FontFile>> fonts(names.size());
    const std::string path = assets.where("fonts/fonts.toml");
    std::optional<toml::table> file = read_toml_file(assets, "fonts/fonts.toml", errors);
    if (!file) return fonts;
    for (auto&& [key, node] : *file) {
        if (std::find(names.begin(), names.end(), key.str()) != names.end()) continue;
        std::string list;
        for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
        errors.push_back(toml_where(path, node) + "no font is called \"" + std::string(key.str()) +
                         "\": the game's fonts are " + list);
    }
    for (size_t i = 0; i < names.size(); ++i) {
        const toml::table* entry = (*file)[names[i]].as_table();
        if (!entry) {
            errors.push_back(path + ":1: no table [" + names[i] +
                             "]: every game font needs file and size");
            continue;
        }
        const auto name = (*entry)["file"].value<std::string>();
        const auto size = (*entry)["size"].value<int>();
        // The name is joined to "fonts/", so ".." is refused anywhere in it, even in "a..b.otf",
        // to keep the path from climbing out.
        if (!name || !size || *size <= 0 || name->find("..") != std::string::npos) {
            errors.push_back(toml_where(path, *entry) + names[i] +
                             " needs file = \"Name.otf\" and size = a positive number");
            continue;
        }
        FontFile font{"fonts/" + *name, *size};
        if (!assets.exists(font.file)) {
            errors.push_back(assets.where(font.file) + ": missing asset");
            continue;
        }
        fonts[i] = std::move(font);
    }
    return fonts;
}

}  // namespace rt
