#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <toml++/toml.h>

namespace rt {

class AssetSource;

// Reads a TOML data file of the game from the assets; a missing or broken
// one adds "file:line: message" to errors and gives nothing.
std::optional<toml::table> read_toml_file(const AssetSource& assets, std::string_view path,
                                          std::vector<std::string>& errors);

// "file:line: " for a node of a file read above (`where` is the file as a message shows it).
std::string toml_where(const std::string& where, const toml::node& node);

}  // namespace rt
