#include "flow/game_data.h"

#include "content/level_set.h"
#include "runtime/world.h"

namespace flow {

struct GameData::Parts {
    content::LevelSet levels;
};

GameData::GameData() : parts_(std::make_unique<Parts>()) {}
GameData::~GameData() = default;

bool GameData::load(const std::string& assets_dir, const std::string& /*settings_file*/,
                    std::vector<std::string>& errors) {
    return parts_->levels.load(assets_dir + "/levels", errors);
}

void GameData::provide_to(rt::World& world) const { world.provide(parts_->levels); }

}  // namespace flow
