/*
 * Reads score text from a stream into a Score through one static call. The constructor is private,
 * so outside code cannot make a parser or call the steps out of order. The working methods share
 * the score being filled and the line counters, which start at zero for each parser.
 */
#pragma once

#include "Score.hpp"

#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace synth {

// Reads the score text format described in assets/sounds/README.md.
// Every fault is thrown as a ScoreError naming the file and line.
class ScoreParser {
  public:
    [[nodiscard]] static Score parse(std::istream& in, const std::string& file);

  private:
    ScoreParser(Score& score, const std::string& file) : score_(score), file_(file) {}

    void line(std::string_view text);
    void directive(const std::vector<std::string_view>& words);
    void voice(const std::vector<std::string_view>& words);
    void notes(std::string_view name, int repeat, const std::vector<std::string_view>& tokens);
    void note(std::size_t voice, std::string_view token, std::vector<Note>& out, double& beat);
    void finish();

    [[noreturn]] void fail(const std::string& message) const;
    [[nodiscard]] double number(std::string_view word, std::string_view what, double low,
                                double high) const;
    [[nodiscard]] double beats(std::string_view word, std::string_view token) const;
    [[nodiscard]] double hertz(std::string_view name, std::string_view token) const;
    // Although const, this can still change the caller's variable through the reference, including
    // one of the line members below.
    void once(std::string_view key, int& seenOn) const;

    // Held by reference, so the score must outlive the parser.
    Score& score_;
    std::string file_;
    int lineNumber_ = 0;
    int tempoLine_ = 0;
    int meterLine_ = 0;
    int normalizeLine_ = 0;
};

}  // namespace synth
