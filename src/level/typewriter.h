#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/draw_list.h"

namespace rt {
class World;
class FieldWriter;
}  // namespace rt

namespace level {

using Words = std::vector<std::string>;

// Cuts a text at its spaces; never empty, a word may be empty.
Words string_to_words(std::string_view str);

// The lines that typing the first `count` characters of `words` shows, each
// with the trailing space of its last word; line i stands at yy + i * sep.
// Only the words up to the count are measured.
std::vector<std::string> typewriter_lines(const Words& words, double width, long count,
                                          const std::function<double(std::string_view)>& width_of);

// Draws typewriter_lines in the style, measured in its font.
void draw_text_typewriter(rt::World& world, const Words& words, double xx, double yy, double width,
                          long count, const rt::TextStyle& style);

// A typing counter that grows by a fixed number of tenths in every update. It is
// kept as a count of steps because adding 0.8 to a double ten times gives 7.999...,
// whose whole part would show one character too few.
class TypingCounter {
  public:
    explicit TypingCounter(long tenths_per_step) : tenths_(tenths_per_step) {}
    void restart() { steps_ = 0; }
    void step() { ++steps_; }
    double value() const { return double(steps_ * tenths_) / 10; }
    long count() const { return steps_ * tenths_ / 10; }

  private:
    long tenths_;
    long steps_ = 0;
};

// A text typed out where the game types outcomes: centred under the level
// picture, 500 wide, in the outcome font. The level screen's controller and
// o_prueba both type this way, at their own speeds.
class TypedOutcome {
  public:
    static constexpr double centre_x = 300;
    static constexpr double top = 550;
    static constexpr double wrap_width = 500;

    TypedOutcome(long tenths_per_step, double width) : width_(width), t_(tenths_per_step) {}
    void restart(std::string_view text);
    // One step of typing, in the update of a frame that shows the text.
    void advance() { t_.step(); }
    // The lines typed so far.
    void draw(rt::World& world);
    // Whether a character has been typed yet.
    bool started() const { return t_.count() > 0; }
    // The whole text being typed.
    std::string text() const;
    // `words`, `width` and `t`, as the objects that type show them.
    void dump_fields(rt::FieldWriter& w) const;

  private:
    Words words_;
    double width_;
    TypingCounter t_;
};

}  // namespace level
