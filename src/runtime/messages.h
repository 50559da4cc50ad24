#pragma once
#include <string_view>

namespace rt {

// Where the runtime says what went wrong: the platform's log.
class Messages {
  public:
    virtual ~Messages() = default;
    virtual void say(std::string_view message) = 0;
};

}  // namespace rt
