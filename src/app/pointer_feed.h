#pragma once
#include <deque>

#include "runtime/world.h"

namespace app {

// The window's pointer changes, handed to the frame cycle at most one press
// or release a frame: a click shorter than a frame (a touchpad tap, a stalled
// frame) still reaches the game as a press and then a release.
class PointerFeed {
  public:
    void down(double x, double y) { events_.push_back({true, x, y}); }
    void up(double x, double y) { events_.push_back({false, x, y}); }
    void move(double x, double y) { events_.push_back({false, x, y, true}); }

    // The pointer for the next frame.
    rt::Pointer next() {
        // A press or release ends the frame's events, so that it is seen where it happened.
        while (!events_.empty()) {
            const Event e = events_.front();
            events_.pop_front();
            const bool down = e.move ? pointer_.down : e.down;
            const bool changed = down != pointer_.down;
            pointer_ = {down, e.x, e.y};
            if (changed) break;
        }
        return pointer_;
    }

  private:
    struct Event {
        bool down;
        double x, y;
        bool move = false;
    };
    std::deque<Event> events_;
    rt::Pointer pointer_;
};

}  // namespace app
