#pragma once
// The one table through which the runtime reaches a game: what it needs
// loaded, its object kinds, its state and its lines of the automation dump.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/draw_list.h"
#include "runtime/picture.h"

namespace rt {

class AssetSource;
class KindRegistry;
class World;

struct GameAssets {
    // Tables of fonts/fonts.toml, and no other; Font{i} draws fonts[i].
    std::vector<std::string> fonts;
    // Every sound the game plays, as sounds/NAME.flac or .ogg; each is checked at start.
    std::vector<std::string> sounds;
    // Every screen it opens: screens.toml holds these and no other.
    std::vector<std::string> screens;
    // Every picture it draws by name: pictures/pictures.toml holds these.
    std::vector<std::string> pictures;
    // Pictures that are taken when their file is there (and their thumb_file, if so).
    std::vector<Picture> optional_pictures;
    CanvasSize canvas;
    std::string first_screen;
    std::string window_title;
    std::string icon;  // a picture file for the window, or empty
    // Where the platform keeps the player's data.
    std::string organisation;
    std::string application;
};

class Game {
  public:
    virtual ~Game() = default;
    virtual const GameAssets& assets() const = 0;
    virtual void register_kinds(KindRegistry& kinds) const = 0;
    // Reads the game's own data. Errors stop the game at start; warnings are
    // only said. Both as "file:line: message".
    virtual bool load(const AssetSource& assets, std::vector<std::string>& errors,
                      std::vector<std::string>& warnings) = 0;
    // Hands the game's state and data to a world before its first screen.
    virtual void attach(World& world) = 0;
    // The game's own lines of the dump, each starting with `prefix`, before the objects'.
    virtual void dump(const World& world, std::ostream& out, std::string_view prefix) const = 0;
};

}  // namespace rt
