#pragma once
#include <optional>
#include <string>
#include <vector>

namespace rt {

// What a described thing is to someone who cannot see the canvas.
enum class Role { button, heading, text, live_text, image };
// Whether a button acts on a release now: live, not yet (a guard or timer
// still holds it), locked (it never will as things stand), or not shown.
enum class Availability { live, not_yet, locked, hidden };

// The canvas area a description stands for: x1, y1 inside, x2, y2 just outside.
struct Box {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const Box&) const = default;
};

struct Description {
    Role role = Role::text;
    std::string label;  // what is read out
    Availability state = Availability::live;
    std::optional<bool> pressed;  // a toggle's on or off; nothing for other things
    Box box;
    // Where reading starts when this appears, or when it becomes live.
    bool takes_focus = false;
    long object = 0;  // the id of the object that described it
    bool operator==(const Description&) const = default;
};

// What one frame meant, in reading order: top to bottom, then left to right,
// by the top left corner of each box.
struct DescriptionList {
    std::vector<Description> items;
    void clear() { items.clear(); }
    bool operator==(const DescriptionList&) const = default;
};

const char* role_name(Role role);
const char* availability_name(Availability state);

}  // namespace rt
