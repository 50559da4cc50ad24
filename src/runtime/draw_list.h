#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace rt {

struct Picture;

enum class Font { q, a, big, small };
enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };
enum class Layer { canvas, overlay };

std::string_view font_name(Font font);

struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
    static constexpr Color rgb(std::uint32_t v) {
        return {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
    }
    bool operator==(const Color&) const = default;
};

namespace colors {
constexpr Color black = Color::rgb(0x000000);
constexpr Color white = Color::rgb(0xffffff);
constexpr Color dark_grey = Color::rgb(0x404040);
constexpr Color mid_grey = Color::rgb(0x808080);
}  // namespace colors

struct DrawPicture {
    const Picture* picture = nullptr;
    int frame = 0;
    double x = 0, y = 0;
    double xscale = 1, yscale = 1;
    double angle = 0;
    Color tint = colors::white;
    double alpha = 1;
    Layer layer = Layer::canvas;
};

struct DrawText {
    Font font = Font::a;
    Color color = colors::black;
    HAlign halign = HAlign::left;
    VAlign valign = VAlign::top;
    double x = 0, y = 0;
    std::string text;  // "#" is a line break
    Layer layer = Layer::canvas;
};

using DrawCommand = std::variant<DrawPicture, DrawText>;

// What one frame drew, in drawing order: the backend carries it out, tests read it.
struct DrawList {
    std::vector<DrawCommand> commands;
    void clear() { commands.clear(); }
};

}  // namespace rt
