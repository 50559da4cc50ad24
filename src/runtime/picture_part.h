#pragma once
#include <functional>
#include <string>

#include "runtime/draw_list.h"
#include "runtime/picture.h"

namespace rt {

// What a renderer loads and holds to draw a picture: its whole strip, its
// thumbnail, or, of a strip too big to hold whole, one frame.
struct PicturePart {
    static constexpr int whole = -1, thumb = -2;
    const Picture* picture = nullptr;
    int part = whole;  // or the frame held by itself
    bool operator==(const PicturePart&) const = default;
    struct Hash {
        size_t operator()(const PicturePart& p) const {
            return std::hash<const void*>()(p.picture) ^ (size_t(p.part + 2) << 24);
        }
    };

    // The part a draw takes: the thumbnail for frame 0 drawn small enough.
    static PicturePart drawn(const DrawPicture& d);
    const std::string& file() const { return part == thumb ? picture->thumb_file : picture->file; }
    // Pixels of the part's file a canvas unit at `density` pixels a unit of
    // the whole picture.
    double unit(int density) const {
        return (part == thumb ? picture->thumb_scale : 1.0) * density;
    }
    // Where frame `frame` is in the part's file, in its pixels at `density`.
    struct Pixels {
        int x = 0, y = 0, w = 0, h = 0;
    };
    Pixels frame_in_file(int frame, int density) const;
};

// The file of a picture at `density` pixels a canvas unit: "NAME@2x.png"
// for "NAME.png" at 2; the file itself at 1.
std::string dense_file(const std::string& file, int density);

}  // namespace rt
