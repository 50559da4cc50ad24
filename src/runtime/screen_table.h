#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

class AssetSource;
class KindRegistry;

struct Placement {
    std::string kind;
    double x = 0, y = 0;
    std::vector<std::pair<std::string, double>> settings;  // applied after on_create
    int line = 0;
};

struct ScreenLayout {
    std::string name;
    std::vector<Placement> placements;
    int line = 0;  // of its first placed object
};

// The screens and the objects placed on them, read from a TOML file of the assets.
class ScreenTable {
  public:
    // Checks every kind against the registry and every setting against its
    // kind; fills errors with "file:line: message".
    bool load(const AssetSource& assets, std::string_view file_name, const KindRegistry& kinds,
              std::vector<std::string>& errors);
    void add(ScreenLayout layout) { screens_[layout.name] = std::move(layout); }
    // Every screen of `known` is there and there is no other, or errors say
    // which is missing or misspelt, at its line.
    bool check_names(const std::vector<std::string>& known, std::vector<std::string>& errors) const;
    const ScreenLayout* find(std::string_view name) const;

  private:
    std::map<std::string, ScreenLayout, std::less<>> screens_;
    std::string file_;  // as messages name it
};

}  // namespace rt
