#include "runtime/toml_file.h"

#include "runtime/asset_source.h"

namespace rt {

std::optional<toml::table> read_toml_file(const AssetSource& assets, std::string_view path,
                                          std::vector<std::string>& errors) {
    const std::string where = assets.where(path);
    std::string error;
    const std::optional<std::string> text = assets.read(path, max_data_file, error);
    if (!text) {
        errors.push_back(where + ": " + error);
        return std::nullopt;
    }
    try {
        return toml::parse(*text, where);
    } catch (const toml::parse_error& e) {
        errors.push_back(where + ":" + std::to_string(e.source().begin.line) + ": " +
                         std::string(e.description()));
        return std::nullopt;
    }
}

std::string toml_where(const std::string& where, const toml::node& node) {
    return where + ":" + std::to_string(node.source().begin.line) + ": ";
}

}  // namespace rt
