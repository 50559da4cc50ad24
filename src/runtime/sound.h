#pragma once
#include <string_view>

namespace rt {

class Sound {
  public:
    virtual ~Sound() = default;
    // When more sounds play than can be mixed, lower priorities give way first.
    virtual void play(std::string_view name, bool loop, int priority) = 0;
    virtual void stop(std::string_view name) = 0;
    virtual bool is_playing(std::string_view name) = 0;
};

}  // namespace rt
