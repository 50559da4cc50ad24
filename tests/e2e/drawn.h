#pragma once
// Draw lines read back as what the player sees: which picture or text, where,
// and the area a picture covers (its size and origin from pictures.toml), so
// that a test says "inside the band", "below the picture", "not overlapping"
// rather than repeating the layout's numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game_run.h"

namespace drawn {

struct Box {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // x2, y2 just outside

    bool holds(double x, double y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
    bool within(const Box& o) const { return x1 >= o.x1 && y1 >= o.y1 && x2 <= o.x2 && y2 <= o.y2; }
    bool overlaps(const Box& o) const { return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2; }
};

inline constexpr Box canvas{0, 0, 600, 1024};
inline constexpr Box overlay{0, 0, 300, 512};

struct Item {
    bool picture = false;
    std::string name;  // the picture, or the text's font
    std::string text;  // a text's characters
    Fields fields;     // frame, x, y, xscale, alpha, color, halign ...

    double x() const { return std::stod(fields.at("x")); }
    double y() const { return std::stod(fields.at("y")); }
    double number(const std::string& key) const { return std::stod(fields.at(key)); }
    const std::string& at(const std::string& key) const { return fields.at(key); }
};

// "F12 draw picture s_1 frame=0 x=0 ..." or "F12 draw text f_gd_a color=... \"7\"".
inline std::optional<Item> read(const std::string& line) {
    const size_t d = line.find(" draw ");
    if (d == std::string::npos) return std::nullopt;
    Item item;
    const size_t kind = d + 6, name = line.find(' ', kind) + 1;
    item.picture = line.compare(kind, 8, "picture ") == 0;
    item.name = line.substr(name, line.find(' ', name) - name);
    item.fields = parse_fields(line);
    if (!item.picture)
        if (const size_t q = line.find('"'); q != std::string::npos)
            for (size_t i = q + 1; i + 1 < line.size(); ++i) {
                if (line[i] == '\\' && i + 2 < line.size()) ++i;
                item.text += line[i];
            }
    return item;
}

inline std::vector<Item> items(const GameRun& run, long frame = -1) {
    std::vector<Item> out;
    for (const std::string& l : run.draws(frame))
        if (auto item = read(l)) out.push_back(std::move(*item));
    return out;
}

// The items that pass `keep`, in drawing order.
template <class F>
std::vector<Item> only(const std::vector<Item>& all, F keep) {
    std::vector<Item> out;
    for (const Item& i : all)
        if (keep(i)) out.push_back(i);
    return out;
}
inline std::vector<Item> pictures(const std::vector<Item>& all, const std::string& name) {
    return only(all, [&](const Item& i) { return i.picture && i.name == name; });
}
inline std::vector<Item> texts(const std::vector<Item>& all, const std::string& text) {
    return only(all, [&](const Item& i) { return !i.picture && i.text == text; });
}

struct Size {
    double width = 0, height = 0, origin_x = 0, origin_y = 0;
};

// Every picture's frame size and origin; the level pictures are 600 x 460 at 0, 0.
inline const Size& size_of(const std::string& picture) {
    static const std::map<std::string, Size> sizes = [] {
        std::map<std::string, Size> out;
        std::ifstream in(std::string(GAME_SOURCE_DIR) + "/assets/pictures/pictures.toml");
        std::string line, name;
        while (std::getline(in, line)) {
            if (line.starts_with("[")) name = line.substr(1, line.find(']') - 1);
            double a = 0, b = 0;
            if (std::sscanf(line.c_str(), "width = %lf", &a) == 1) out[name].width = a;
            if (std::sscanf(line.c_str(), "height = %lf", &a) == 1) out[name].height = a;
            if (std::sscanf(line.c_str(), "origin = [%lf, %lf]", &a, &b) == 2) {
                out[name].origin_x = a;
                out[name].origin_y = b;
            }
        }
        for (int n = 1; n <= 100; ++n) out["s_" + std::to_string(n)] = {600, 460, 0, 0};
        return out;
    }();
    static const Size none;
    const auto it = sizes.find(picture);
    EXPECT_NE(it, sizes.end()) << picture << " is not in pictures.toml";
    return it == sizes.end() ? none : it->second;
}

// The area a drawn picture covers, at its position, origin and scale.
inline Box area(const Item& picture) {
    const Size& s = size_of(picture.name);
    const double sx = picture.number("xscale"), sy = picture.number("yscale");
    const double ax = picture.x() - s.origin_x * sx, ay = picture.y() - s.origin_y * sy;
    const double bx = ax + s.width * sx, by = ay + s.height * sy;  // a negative scale mirrors
    return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

}  // namespace drawn
