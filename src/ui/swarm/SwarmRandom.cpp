// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/swarm/SwarmRandom.h"

#include <cassert>

namespace quorvane {
namespace {

// Produces a repeatable stream of numbers from one 64-bit state. next() moves the state on and
// mixes a copy of it, relying on unsigned overflow to wrap. Both below() overloads and uniform()
// draw through next(), so the order of calls decides which value a caller gets.
constexpr std::uint64_t golden = 0x9e3779b97f4a7c15ull;

} // namespace

SwarmRandom::SwarmRandom(std::uint64_t seed)
    : state_(seed == 0 ? golden : seed)
{
}

std::uint64_t SwarmRandom::next()
{
    state_ += golden;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Lemire's multiply-and-reject: the high half of r * bound, redrawn only in
// the rare band that would bias the low values.
std::uint32_t SwarmRandom::below(std::uint32_t bound)
{
    assert(bound > 0);
    std::uint64_t m = std::uint64_t(std::uint32_t(next())) * bound;
    if (std::uint32_t(m) < bound) {
        // This equals 2^32 mod bound. For bound 6 it is 4, so low halves 0 to 3 are redrawn.
        const std::uint32_t threshold = std::uint32_t(0u - bound) % bound;
        while (std::uint32_t(m) < threshold)
            m = std::uint64_t(std::uint32_t(next())) * bound;
    }
    return std::uint32_t(m >> 32);
}

std::uint64_t SwarmRandom::below(std::uint64_t bound)
{
    assert(bound > 0);
    unsigned __int128 m = (unsigned __int128)next() * bound;
    if (std::uint64_t(m) < bound) {
        const std::uint64_t threshold = (0ull - bound) % bound;
        while (std::uint64_t(m) < threshold)
            m = (unsigned __int128)next() * bound;
    }
    return std::uint64_t(m >> 64);
}

float SwarmRandom::uniform(float lo, float hi)
{
    constexpr std::uint32_t steps = 1u << 24;
    // The extra step lets r reach 2^24, which returns hi itself instead of a sum that may round.
    const std::uint32_t r = below(steps + 1);
    if (r == steps)
        return hi;
    return lo + (hi - lo) * (float(r) * (1.0f / float(steps)));
}

} // namespace quorvane
