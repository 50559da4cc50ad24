/*
 * Chooses which image file serves a draw, where a frame lies in that file, and how the file's
 * denser variant is named.
 */
#include "runtime/picture_part.h"

#include <cmath>

namespace rt {

PicturePart PicturePart::drawn(const DrawPicture& d) {
    const Picture& pic = *d.picture;
    if (!pic.thumb_file.empty() && d.frame == 0 && std::fabs(d.xscale) <= pic.thumb_scale &&
        std::fabs(d.yscale) <= pic.thumb_scale)
        return {&pic, thumb};
    return {&pic, pic.frames_apart ? d.frame : whole};
}

PicturePart::Pixels PicturePart::frame_in_file(int frame, int density) const {
    const int w = int(std::lround(picture->width * unit(density)));
    const int h = int(std::lround(picture->height * unit(density)));
    // Only a whole strip holds frames side by side: with frames 100 wide at density 2, frame 3
    // starts at x 600. A thumbnail or a single frame starts at 0.
    return {part == whole ? frame * w : 0, 0, w, h};
}

std::string dense_file(const std::string& file, int density) {
    const size_t dot = file.rfind('.');
    if (density <= 1 || dot == std::string::npos) return file;
    // Built by appending: GCC 12's Release build warns falsely on "@" + ...
    std::string dense = file.substr(0, dot);
    dense += '@';
    dense += std::to_string(density);
    dense += 'x';
    dense += file.substr(dot);
    return dense;
}

}  // namespace rt
