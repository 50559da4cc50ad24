#pragma once
#include <ostream>
#include <string>
#include <string_view>

namespace rt {

// The automation trace: one event a line, each prefixed with its frame.
class Trace {
  public:
    void set_output(std::ostream* out) { out_ = out; }
    bool enabled() const { return out_ != nullptr; }
    void set_frame(long frame) { frame_ = frame; }

    // Writes "F<frame> <line>".
    void line(std::string_view text);

    static std::string number(double value);
    // In double quotes; \" \\ \n \r \t and \xHH for the other control characters.
    static std::string quote(std::string_view text);

  private:
    std::ostream* out_ = nullptr;
    long frame_ = 1;
};

}  // namespace rt
