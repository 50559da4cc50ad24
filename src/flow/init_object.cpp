#include "flow/init_object.h"

#include "runtime/world.h"

namespace flow {

void InitObject::on_create(rt::World& world) {
    world.game.random.seed(world.game.seed);
}

}  // namespace flow
