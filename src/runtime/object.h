#pragma once
#include <array>
#include <string>
#include <string_view>

#include "runtime/field_writer.h"

namespace rt {

class World;
struct Picture;
enum class Key;

// A screen object. Handlers are virtual with empty defaults; the runtime calls
// them in the order of the frame cycle. Timers are data: a slot holds the
// frames left before it fires, or -1 when idle.
class Object {
  public:
    static constexpr int timer_slots = 3;

    virtual ~Object() = default;

    const std::string& kind() const { return kind_; }
    long id() const { return id_; }
    bool removed() const { return removed_; }

    // Fields every object has.
    double x = 0, y = 0;
    const Picture* picture = nullptr;
    int frame = 0;
    double alpha = 1;
    double xscale = 1, yscale = 1;
    double angle = 0;
    double vspeed = 0;
    // Objects of a higher depth are drawn first, under those of a lower one.
    int depth = 0;

    void set_timer(int slot, int frames);
    void stop_timer(int slot);
    int timer(int slot) const { return timers_[slot]; }

    // Handlers.
    virtual void on_create(World&) {}
    virtual void on_timer(World&, int /*slot*/) {}
    virtual void on_update(World&) {}
    virtual void on_draw(World& world);  // default: the picture at frame, scale and alpha
    virtual bool draws_overlay() const { return false; }
    virtual void on_overlay(World&) {}
    virtual void on_pressed(World&) {}
    virtual void on_held(World&) {}
    virtual void on_released(World&) {}
    virtual void on_leave(World&) {}
    virtual void on_down_anywhere(World&) {}
    virtual void on_released_anywhere(World&) {}
    // A key pressed and released in this frame; every object hears it.
    virtual void on_key(World&, Key) {}
    // What the object shows, told through World::describe; run after the
    // draw passes in the frames that gather descriptions. Changes nothing.
    virtual void on_describe(World&) {}

    // A setting given by a screen layout, applied after on_create. Returns
    // false for a key this kind does not know.
    virtual bool apply_setting(std::string_view /*key*/, double /*value*/) { return false; }
    // The object's own fields for the automation dump.
    virtual void dump_fields(FieldWriter&) const {}

  private:
    friend class World;
    friend class Runtime;
    std::string kind_;
    long id_ = 0;
    bool removed_ = false;
    bool pointer_over_ = false;
    std::array<int, timer_slots> timers_{-1, -1, -1};
    std::array<bool, timer_slots> due_{};
};

}  // namespace rt
