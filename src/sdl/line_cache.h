#pragma once
#include <string>
#include <string_view>

#include "runtime/draw_list.h"
#include "runtime/frame_aged.h"
#include "sdl/sdl_handles.h"

namespace sdl {

class FontSet;

// Rendered lines of text, each kept while frames draw it. A line is rendered
// for the display's pixels and measured at its font's own size, so that it
// sits where the layout put it at any scale.
class LineCache {
  public:
    struct Line {
        TexturePtr texture;   // none for an empty line or one that failed
        double w = 0, h = 0;  // canvas units
    };
    LineCache(SDL_Renderer* renderer, FontSet& fonts) : renderer_(renderer), fonts_(fonts) {}

    const Line& line(rt::Font font, rt::Color color, std::string_view text);
    // Display pixels a canvas unit; a new one renders every line anew.
    void set_scale(double scale);
    // A frame begins; with `again`, what the last one drew is drawn once more.
    void next_frame(bool again) { lines_.next_frame(again); }
    // Lets go of the lines the last frames did not draw: a typed text does
    // not pile up its lines of every length.
    void sweep() {
        lines_.drop_if([](const Line&, long unused_for) { return unused_for > 2; });
    }
    bool anything_aging() const {
        return lines_.anything_aging([](const Line&) { return true; });
    }

  private:
    Line render(rt::Font font, rt::Color color, std::string_view text);

    SDL_Renderer* renderer_;
    FontSet& fonts_;
    double scale_ = 1;
    // The font, the colour and the text of a line, reused for each look-up
    // so that finding a line allocates nothing.
    std::string key_;
    rt::FrameAged<std::string, Line> lines_;
};

}  // namespace sdl
