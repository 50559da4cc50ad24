#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/picture.h"

namespace rt {

class AssetSource;

// Every picture the game may draw, read from pictures/pictures.toml, and
// those of the game's optional pictures whose file the build made.
class PictureCatalog {
  public:
    // Returns false and fills errors ("file:line: message") when the catalogue
    // is broken or names a file that is not there.
    bool load(const AssetSource& assets, const std::vector<Picture>& optional,
              std::vector<std::string>& errors);
    void add(Picture picture);

    const Picture* find(std::string_view name) const;
    bool empty() const { return pictures_.empty(); }

  private:
    // Looked up by name for every picture of every frame, so hashed, and by a
    // view of the name without making a string of it.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::unordered_map<std::string, Picture, NameHash, std::equal_to<>> pictures_;
};

}  // namespace rt
