/*
 * Carries screen descriptions out to the page and button activations back in. A changed list is
 * encoded as text and given to the page's script; an activation from the page waits in pending
 * until take_activation collects it.
 */
#include "web/mirror.h"

#include <emscripten.h>

#include <map>
#include <string>
#include <utility>

#include "runtime/trace.h"

namespace {

EM_JS(void, js_describe, (const char* text), {
    if (tito.a11y) tito.a11y.update(UTF8ToString(text));
});

rt::DescriptionList last;
bool sent = false;
std::optional<web::Activation> pending;

// One record a description, its fields apart by the unit separator; the
// separators cannot stand in a label.
std::string encode(const rt::DescriptionList& list) {
    std::string out;
    // Counts the descriptions met so far for each object: its first gets index 0, its second 1.
    std::map<long, int> seen;
    for (const rt::Description& d : list.items) {
        std::string label;
        // The cast matters where char is signed: bytes of accented UTF-8 letters would be negative
        // and be dropped with the control characters.
        for (const char c : d.label)
            if (static_cast<unsigned char>(c) >= 0x20) label += c;
        const char unit = '\x1f';
        out += rt::role_name(d.role);
        out += unit;
        out += rt::availability_name(d.state);
        out += unit;
        // Three outcomes: "1" pressed, "0" not pressed, empty when the description has no pressed
        // state.
        out += d.pressed ? (*d.pressed ? "1" : "0") : "";
        out += unit;
        out += d.takes_focus ? "1" : "0";
        for (const double v : {d.box.x1, d.box.y1, d.box.x2, d.box.y2}) {
            out += unit;
            out += rt::Trace::number(v);
        }
        out += unit;
        out += std::to_string(d.object);
        out += unit;
        out += std::to_string(seen[d.object]++);
        out += unit;
        out += label;
        out += '\x1e';
    }
    return out;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void web_activate(double object, int index) {
    // There is one slot, so a second activation before the first is taken replaces it.
    pending = web::Activation{long(object), index};
}

namespace web {

void mirror(const rt::DescriptionList& list) {
    // Without the sent flag, an empty first list would equal the initial last and never reach the
    // page.
    if (sent && list == last) return;
    sent = true;
    last = list;
    js_describe(encode(list).c_str());
}

std::optional<Activation> take_activation() {
    return std::exchange(pending, std::nullopt);
}

}  // namespace web
