/*
 * Turns a TOML file into named lists of placed objects and gathers all complaints about it in one
 * pass. load() checks each entry against the registry and stores each screen under its name;
 * find() then looks screens up, and check_names() compares the stored names with the caller's
 * list. A bad entry is skipped while the rest still loads, so load() can return false and leave a
 * partly filled table. check_names() reports with the path and lines that load() recorded, so it
 * belongs after it.
 */
#include "runtime/screen_table.h"

#include <algorithm>

#include "runtime/asset_source.h"
#include "runtime/kind_registry.h"
#include "runtime/toml_file.h"

namespace rt {

// The result points into the map: adding other screens leaves it valid, while adding one of the
// same name overwrites the layout it points to.
const ScreenLayout* ScreenTable::find(std::string_view name) const {
    auto it = screens_.find(name);
    return it == screens_.end() ? nullptr : &it->second;
}

bool ScreenTable::load(const AssetSource& assets, std::string_view file_name,
                       const KindRegistry& kinds, std::vector<std::string>& errors) {
    // The caller may pass a list that already holds messages, so success means that it did not
    // grow, not that it is empty.
    const size_t errors_before = errors.size();
    const std::string path = assets.where(file_name);
    file_ = path;
    std::optional<toml::table> file = read_toml_file(assets, file_name, errors);
    if (!file) return false;
    const toml::table& table = *file;
    auto where = [&](const toml::node& node) { return toml_where(path, node); };
    for (auto&& [screen_name, node] : table) {
        const toml::array* list = node.as_array();
        if (!list) {
            errors.push_back(where(node) + std::string(screen_name.str()) +
                             " must be a list of placed objects: write [[" +
                             std::string(screen_name.str()) + "]] before each one");
            continue;
        }
        ScreenLayout layout;
        layout.name = std::string(screen_name.str());
        layout.line = int(node.source().begin.line);
        for (const toml::node& item : *list) {
            const toml::table* entry = item.as_table();
            if (!entry) {
                errors.push_back(where(item) + "a placed object must be a table");
                continue;
            }
            Placement p;
            p.line = int(entry->source().begin.line);
            const std::optional<std::string> kind = (*entry)["kind"].value<std::string>();
            if (!kind) {
                errors.push_back(where(*entry) + "a placed object needs kind = \"o_...\"");
                continue;
            }
            p.kind = *kind;
            // A throwaway object that lives for this entry alone; the settings are tried on it to
            // learn whether the kind accepts them.
            std::unique_ptr<Object> probe = kinds.make(p.kind);
            if (!probe) {
                errors.push_back(where(*entry) + "unknown object kind \"" + p.kind + "\"");
                continue;
            }
            for (auto&& [key, value] : *entry) {
                const std::string k(key.str());
                if (k == "kind") continue;
                // A TOML integer converts too, so x = 3 and x = 3.0 give the same value.
                const std::optional<double> number = value.value<double>();
                if (!number) {
                    errors.push_back(where(value) + k + " must be a number");
                    continue;
                }
                if (k == "x") {
                    p.x = *number;
                } else if (k == "y") {
                    p.y = *number;
                } else if (!probe->apply_setting(k, *number)) {
                    errors.push_back(where(value) + p.kind + " has no setting \"" + k + "\"");
                } else {
                    // toml++ keeps a table sorted by key, so the settings are stored in that order
                    // and not in the order of the file.
                    p.settings.emplace_back(k, *number);
                }
            }
            // An entry with a bad setting is still placed, just without that setting.
            layout.placements.push_back(std::move(p));
        }
        add(std::move(layout));
    }
    return errors.size() == errors_before;
}

bool ScreenTable::check_names(const std::vector<std::string>& known,
                              std::vector<std::string>& errors) const {
    const size_t errors_before = errors.size();
    std::string list;
    for (const std::string& name : known) list += (list.empty() ? "" : ", ") + name;
    for (const std::string& name : known)
        if (!find(name))
            errors.push_back(file_ + ":1: no screen \"" + name +
                             "\": the game opens it; place its objects under [[" + name + "]]");
    for (const auto& [name, layout] : screens_)
        if (std::find(known.begin(), known.end(), name) == known.end())
            errors.push_back(file_ + ":" + std::to_string(layout.line) +
                             ": no screen is called \"" + name + "\": the game's screens are " +
                             list);
    return errors.size() == errors_before;
}

}  // namespace rt
