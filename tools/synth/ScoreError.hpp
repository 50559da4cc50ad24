#pragma once

#include <stdexcept>
#include <string>

namespace synth {

// A fault in a score, reported as "file:line: message" so an editor can jump to it.
class ScoreError : public std::runtime_error {
  public:
    ScoreError(const std::string& file, int line, const std::string& message);

    [[nodiscard]] const std::string& file() const { return file_; }
    [[nodiscard]] int line() const { return line_; }
    [[nodiscard]] const std::string& message() const { return message_; }

  private:
    std::string file_;
    int line_;
    std::string message_;
};

}  // namespace synth
