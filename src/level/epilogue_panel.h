#pragma once
#include <string_view>

#include "level/typewriter.h"
#include "runtime/object.h"

namespace level {

// o_prueba: types the game's epilogue on the bonus screen, at 0.9 characters per
// frame; the level screen sets it back to its question when it starts.
class EpiloguePanel : public rt::Object {
  public:
    void on_create(rt::World& world) override;
    void on_update(rt::World& world) override;
    void on_draw(rt::World& world) override;
    void dump_fields(rt::FieldWriter& w) const override;
    void on_describe(rt::World& world) override;

    void restart(std::string_view text);

  private:
    TypedOutcome typed_{9, TypedOutcome::wrap_width};
};

}  // namespace level
