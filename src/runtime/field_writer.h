/*
 * Appends pairs to one string in the order of the calls. Each begins with a space, so the result
 * can follow straight on from text already on the line.
 */
#pragma once
#include <string>
#include <string_view>

#include "runtime/trace.h"

namespace rt {

// Collects " name=value" pairs for an object's dump line.
class FieldWriter {
  public:
    void number(std::string_view name, double value) {
        out_ += ' ';
        out_ += name;
        out_ += '=';
        out_ += Trace::number(value);
    }
    void text(std::string_view name, std::string_view value) {
        out_ += ' ';
        out_ += name;
        out_ += '=';
        out_ += Trace::quote(value);
    }
    // Only the count is written, not the words.
    void words(std::string_view name, size_t count) { number(name, double(count)); }
    const std::string& str() const { return out_; }

  private:
    std::string out_;
};

}  // namespace rt
