#pragma once
#include "level/typewriter.h"
#include "runtime/object.h"

namespace level {

// o_control_level: shows the current level, takes one answer by the height of
// the release, and types the chosen option's outcome.
class LevelController : public rt::Object {
  public:
    void on_create(rt::World& world) override;
    void on_timer(rt::World& world, int slot) override;
    void on_released_anywhere(rt::World& world) override;
    // Types the outcome, once answered.
    void on_update(rt::World& world) override;
    // a-d and 1-4 answer as a release in that option's band; back goes to the level select screen.
    void on_key(rt::World& world, rt::Key key) override;
    void on_draw(rt::World& world) override;
    void dump_fields(rt::FieldWriter& w) const override;
    void on_describe(rt::World& world) override;

    // The option 1..4 whose band holds a release at y, or 0; the bounds belong to none.
    static int option_at(double y);

  private:
    // Answers are taken once the input guard has passed, and only one.
    enum class Phase { guarded, answering, answered };

    void draw_question(rt::World& world);
    void answer(rt::World& world, int option);

    int time_to_ready_ = 20;
    Phase phase_ = Phase::guarded;
    TypedOutcome typed_{8, 0};
};

}  // namespace level
