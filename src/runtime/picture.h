#pragma once
#include <string>

namespace rt {

// A picture as the game knows it: a strip of equal frames and the point of a
// frame that is put at an object's position (also the centre of scaling).
struct Picture {
    std::string name;
    std::string file;        // path of the strip, relative to the assets folder
    std::string thumb_file;  // frame 0 at `thumb_scale` of its size, or empty
    // Frame 0 drawn at this scale or less comes from thumb_file.
    double thumb_scale = 0;
    // A strip too big to hold whole: each frame is loaded and held by itself.
    bool frames_apart = false;
    int frames = 1;
    int width = 0;  // one frame
    int height = 0;
    double origin_x = 0;
    double origin_y = 0;
};

}  // namespace rt
