// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace quorvane {

// SplitMix64 with unbiased bounded draws: the swarm's particles must come out
// the same for the same configuration on every machine, so no std::
// distribution (their algorithms differ between standard libraries).
class SwarmRandom {
public:
    // A seed of 0 is replaced by the golden-ratio constant.
    explicit SwarmRandom(std::uint64_t seed);

    std::uint64_t next();
    // Uniform in [0, bound); bound must be positive.
    std::uint32_t below(std::uint32_t bound);
    std::uint64_t below(std::uint64_t bound);
    // Uniform in the closed range [lo, hi], on a grid of 2^24 steps.
    float uniform(float lo, float hi);

private:
    std::uint64_t state_;
};

} // namespace quorvane
