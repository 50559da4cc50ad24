#pragma once

namespace rt {
class KindRegistry;
}

namespace game {

// Every object kind of the game, from every folder.
void register_game_kinds(rt::KindRegistry& kinds);

}  // namespace game
