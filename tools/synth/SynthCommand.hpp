#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace synth {

// The command line of the sound tool:
//   synth SCORE OUT.wav          render a score
//   synth --check-loop FILE.wav  tell whether a looped sound joins cleanly
// Exit status 0 on success, 1 for a bad score or file, 2 for bad arguments.
class SynthCommand {
  public:
    [[nodiscard]] static int run(const std::vector<std::string>& args, std::ostream& out,
                                 std::ostream& err);

  private:
    static int render(const std::string& scorePath, const std::string& wavPath, std::ostream& out);
    static int checkLoop(const std::string& wavPath, std::ostream& out, std::ostream& err);
};

}  // namespace synth
