#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace rt {

struct Picture;

// A font of the game: its place in the list of font names the game hands
// the runtime, so the runtime draws and measures it without knowing it.
struct Font {
    int index = 0;
    bool operator==(const Font&) const = default;
};

enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };
enum class Layer { canvas, overlay };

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
}  // namespace colors

// The canvas a game draws on, in its own units, and the colour of its ground
// (also beside it, where the screen's shape is not the canvas's); the
// platform scales it to the screen.
struct CanvasSize {
    double width = 0;
    double height = 0;
    Color paper = colors::white;
};

// How a text is drawn: a value handed to each draw, never left over from the last.
struct TextStyle {
    Font font;
    Color color = colors::black;
    HAlign halign = HAlign::left;
    VAlign valign = VAlign::top;
    bool operator==(const TextStyle&) const = default;
};

struct DrawPicture {
    const Picture* picture = nullptr;
    int frame = 0;
    double x = 0, y = 0;
    double xscale = 1, yscale = 1;
    double angle = 0;
    Color tint = colors::white;
    double alpha = 1;
    Layer layer = Layer::canvas;
    bool operator==(const DrawPicture&) const = default;
};

struct DrawText {
    TextStyle style;
    double x = 0, y = 0;
    std::string text;  // "#" is a line break
    Layer layer = Layer::canvas;
    bool operator==(const DrawText&) const = default;
};

using DrawCommand = std::variant<DrawPicture, DrawText>;

// What one frame drew, in drawing order: the backend carries it out, tests read it.
struct DrawList {
    std::vector<DrawCommand> commands;
    void clear() { commands.clear(); }
};

}  // namespace rt
