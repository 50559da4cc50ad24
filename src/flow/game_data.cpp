#include "flow/game_data.h"

#include <cstdio>

#include "content/level_set.h"
#include "extras/link_settings.h"
#include "runtime/world.h"

namespace flow {

struct GameData::Parts {
    content::LevelSet levels;
    extras::LinkSettings links;
};

GameData::GameData() : parts_(std::make_unique<Parts>()) {}
GameData::~GameData() = default;

bool GameData::load(const std::string& assets_dir, const std::string& settings_file,
                    std::vector<std::string>& errors) {
    // A bad link setting only silences its button: it is logged, and the game runs.
    std::vector<std::string> link_warnings;
    parts_->links.load(settings_file, link_warnings);
    for (const std::string& w : link_warnings) std::fprintf(stderr, "%s\n", w.c_str());
    return parts_->levels.load(assets_dir + "/levels", errors);
}

void GameData::provide_to(rt::World& world) const {
    world.provide(parts_->levels);
    world.provide(parts_->links);
}

}  // namespace flow
