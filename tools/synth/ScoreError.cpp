/*
 * Builds the 'file:line: message' text for what() and keeps the three parts for separate use.
 */
#include "ScoreError.hpp"

namespace synth {

ScoreError::ScoreError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message),
      file_(file),
      line_(line),
      message_(message) {}

}  // namespace synth
