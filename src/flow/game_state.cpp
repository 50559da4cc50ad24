/*
 * Reaches the game's state through its world, to change or only read.
 */
#include "flow/game_state.h"

#include "runtime/world.h"

namespace flow {

GameState& state(rt::World& world) {
    return world.state<GameState>();
}

const GameState& state(const rt::World& world) {
    // Static, so the reference returned outlives the call.
    static const GameState fresh;
    const GameState* held = world.find_state<GameState>();
    return held ? *held : fresh;
}

}  // namespace flow
