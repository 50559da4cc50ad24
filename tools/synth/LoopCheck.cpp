/*
 * Compares the jump from a sound's last sample back to its first with the 99th percentile of the
 * steps inside it.
 */
#include "LoopCheck.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace synth {

LoopCheck LoopCheck::examine(std::span<const float> samples) {
    LoopCheck check;
    if (samples.size() < 2) {
        // There are no inner steps to compare with, so normalStep stays 0 and this value makes
        // seamless return false.
        check.seamStep = 1.0;
        return check;
    }
    std::vector<float> steps;
    steps.reserve(samples.size() - 1);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        steps.push_back(std::abs(samples[i] - samples[i - 1]));
    }
    // With 200 steps this is index 198. nth_element puts the right value there without a full
    // sort.
    const auto at = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
    std::nth_element(steps.begin(), at, steps.end());
    check.normalStep = *at;
    check.largestStep = *std::max_element(steps.begin(), steps.end());
    check.seamStep = std::abs(samples.front() - samples.back());
    return check;
}

}  // namespace synth
