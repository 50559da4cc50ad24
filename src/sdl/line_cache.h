#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/draw_list.h"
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
        long last_used = 0;
    };
    LineCache(SDL_Renderer* renderer, FontSet& fonts) : renderer_(renderer), fonts_(fonts) {}

    const Line& line(rt::Font font, rt::Color color, std::string_view text);
    // Display pixels a canvas unit; a new one renders every line anew.
    void set_scale(double scale);
    // A frame begins; with `again`, what the last one drew is drawn once more.
    void next_frame(bool again);
    // Lets go of the lines the last frames did not draw.
    void sweep();
    bool anything_aging() const;

  private:
    struct Key {
        rt::Font font;
        std::uint32_t color = 0;
        std::string text;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    SDL_Renderer* renderer_;
    FontSet& fonts_;
    double scale_ = 1;
    long frame_ = 0;
    Key probe_;  // reused for each look-up, so that finding a line allocates nothing
    std::unordered_map<Key, Line, KeyHash> lines_;
};

}  // namespace sdl
