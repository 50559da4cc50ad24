#include "flow/game_data.h"

#include "runtime/world.h"

namespace flow {

struct GameData::Parts {};

GameData::GameData() : parts_(std::make_unique<Parts>()) {}
GameData::~GameData() = default;

bool GameData::load(const std::string& /*assets_dir*/, const std::string& /*settings_file*/,
                    std::vector<std::string>& /*errors*/) {
    return true;
}

void GameData::provide_to(rt::World& /*world*/) const {}

}  // namespace flow
