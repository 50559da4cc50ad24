#include "runtime/toml_file.h"

#include <filesystem>

namespace rt {

std::optional<toml::table> read_toml_file(const std::string& path,
                                          std::vector<std::string>& errors) {
    if (!std::filesystem::exists(path)) {
        errors.push_back(path + ": missing asset");
        return std::nullopt;
    }
    try {
        return toml::parse_file(path);
    } catch (const toml::parse_error& e) {
        errors.push_back(path + ":" + std::to_string(e.source().begin.line) + ": " +
                         std::string(e.description()));
        return std::nullopt;
    }
}

std::string toml_where(const std::string& path, const toml::node& node) {
    return path + ":" + std::to_string(node.source().begin.line) + ": ";
}

}  // namespace rt
