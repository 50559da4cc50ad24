#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <toml++/toml.h>

namespace rt {

class AssetSource;

// What a file's text says of line `line` to put before a parse error there
// ("level 3 field o2: "), or nothing.
using TomlContext = std::string (*)(std::string_view text, int line);

// Reads a TOML data file of the game from the assets: no larger than
// max_data_file, no key of more dotted parts than toml++ can take. A missing
// or broken one adds "file:line: message" (with a hint where one helps) to
// errors and gives nothing.
std::optional<toml::table> read_toml_file(const AssetSource& assets, std::string_view path,
                                          std::vector<std::string>& errors,
                                          TomlContext context = nullptr);

// "file:line: " for a node of a file read above (`where` is the file as a message shows it).
std::string toml_where(const std::string& where, const toml::node& node);

}  // namespace rt
