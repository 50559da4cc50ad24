/*
 * Seeds the state's random generator, so the seed must be stored before creation.
 */
#include "flow/init_object.h"

#include "flow/game_state.h"
#include "runtime/world.h"

namespace flow {

void InitObject::on_create(rt::World& world) {
    state(world).random.seed(state(world).seed);
}

}  // namespace flow
