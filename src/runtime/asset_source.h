#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Where the game's assets are read from: a folder on the desktop, the
// package on a phone. Paths are relative to the asset root, with "/".
class AssetSource {
  public:
    virtual ~AssetSource() = default;
    // The whole file, or nullopt with the reason in `error` (missing, unreadable,
    // larger than max_bytes).
    virtual std::optional<std::string> read(std::string_view path, std::size_t max_bytes,
                                            std::string& error) const = 0;
    virtual bool exists(std::string_view path) const = 0;
    // The path as a message shows it, so the player finds the file.
    virtual std::string where(std::string_view path) const = 0;
    // The file names in a folder of the assets; empty where the root cannot
    // be listed (inside a package).
    virtual std::vector<std::string> list(std::string_view folder) const = 0;
};

// The largest data file (TOML, INI) the game reads: anything bigger is not one.
inline constexpr std::size_t max_data_file = 4 * 1024 * 1024;

}  // namespace rt
