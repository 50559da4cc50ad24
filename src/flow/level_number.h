#pragma once
#include <cmath>
#include <optional>

namespace flow {

// A level of the game: a whole number 1 to 100. The store and the layouts may
// hold any number; only one of these names a level, a section, a picture.
class LevelNumber {
  public:
    static constexpr int first = 1;
    static constexpr int last = 100;

    static std::optional<LevelNumber> from(double value) {
        if (!(value >= first && value <= last) || value != std::floor(value)) return std::nullopt;
        return LevelNumber(int(value));
    }
    constexpr int value() const { return value_; }
    constexpr bool is_last() const { return value_ == last; }
    constexpr LevelNumber next() const { return LevelNumber(is_last() ? last : value_ + 1); }

  private:
    explicit constexpr LevelNumber(int value) : value_(value) {}
    int value_;
};

}  // namespace flow
