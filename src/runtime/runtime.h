#pragma once
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/world.h"

namespace rt {

// The frame cycle. The window and automation mode both call frame().
class Runtime : public World {
  public:
    using World::World;

    // Starts the first screen, before frame 1.
    void start(std::string_view screen);
    // Runs one frame: timers, pointer events, the key, updates, movement,
    // draw pass, overlay pass; a switch asked for in it takes effect before
    // the next.
    void frame(const Pointer& pointer, Key key = Key::none);
    long frame_number() const { return frame_; }
    // Whether the game asked to be left (once; the request is then taken).
    bool take_quit_request() { return std::exchange(quit_requested_, false); }

    // The automation dump of the state after the last frame.
    void dump(std::ostream& out) const;
    void dump_draws(std::ostream& out) const;
    void dump_descriptions(std::ostream& out) const;

    // Whether each frame gathers what its objects describe (off: the list stays empty).
    void gather_descriptions(bool on) { gathering_ = on; }
    bool gathers_descriptions() const { return gathering_; }

  private:
    void start_screen(const std::string& name);
    void gather();
    void purge();
    template <class F>
    void each(F&& f);

    long frame_ = 0;
    std::vector<size_t> draw_order_;  // kept between frames: no allocation a frame
    bool was_down_ = false;
    // A press that began on an earlier screen: nothing on this one hears it,
    // nor its release.
    bool stale_press_ = false;
    bool gathering_ = false;
};

}  // namespace rt
