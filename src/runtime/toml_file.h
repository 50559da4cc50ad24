#pragma once
#include <optional>
#include <string>
#include <vector>

#include <toml++/toml.h>

namespace rt {

// Reads a TOML data file of the game; a missing or broken one adds
// "file:line: message" to errors and gives nothing.
std::optional<toml::table> read_toml_file(const std::string& path,
                                          std::vector<std::string>& errors);

// "file:line: " for a node of a file read above.
std::string toml_where(const std::string& path, const toml::node& node);

}  // namespace rt
