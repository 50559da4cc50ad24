#pragma once
#include <optional>
#include <string>
#include <vector>

#include "runtime/draw_list.h"

namespace sdl {
class FontSet;
}

namespace lint {

class Speller;

// A text the player sees outside the levels, and where it stands in the sources.
struct ShownText {
    std::string file;
    int line = 0;
    std::string where;  // what shows it
    std::string text;
    std::optional<rt::Font> font;  // none for the words drawn into a picture
};

// The game's own texts outside the levels (src/flow/interface_texts.h under
// source_dir), and the words drawn into the pictures of its screens
// (assets/pictures/ui/*.svg: the texts of each picture's <text> elements, each once,
// joined in order).
std::vector<ShownText> interface_texts(const std::string& source_dir);

// "file:line: where "text": problem" for every sign that is not paired
// (¿ ... ? and ¡ ... !), every word the speller does not know and every
// character the text's font has no glyph for.
std::vector<std::string> check_interface_texts(const std::vector<ShownText>& texts,
                                               sdl::FontSet& fonts, Speller& speller);

// "file:line: problem" when the level number, drawn where the level screen
// draws it (src/level/level_layout.h) in its font, does not fit inside the tag
// the picture build draws in the top-left corner of every frame (the data-box
// of `level_tab` in `frame_svg`, assets/pictures/parts/frame.svg), or when
// the tag leaves that corner.
std::vector<std::string> check_level_tag(const std::string& frame_svg, sdl::FontSet& fonts);

}  // namespace lint
