// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/swarm/SwarmRandom.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// Checks the generator that swarm placement draws from: its exact sequence, its treatment of seed
// zero, and the limits of its bounded and uniform draws. Seeds are fixed, so each run sees the
// same numbers.
TEST(SwarmRandomTest, FollowsSplitMix64)
{
    // The reference generator's published output for the seed 1234567.
    SwarmRandom random(1234567);
    for (std::uint64_t expected : {6457827717110365317ull, 3203168211198807973ull, 9817491932198370423ull,
                                   4593380528125082431ull, 16408922859458223821ull})
        EXPECT_EQ(random.next(), expected);
}

TEST(SwarmRandomTest, SeedZeroStartsFromTheGoldenConstant)
{
    SwarmRandom zero(0);
    SwarmRandom golden(0x9e3779b97f4a7c15ull);
    // Zero is replaced by the constant, so these two seeds are not distinct.
    EXPECT_EQ(zero.next(), golden.next());
}

TEST(SwarmRandomTest, BoundedDrawsStayBelowTheirBound)
{
    SwarmRandom random(42);
    // The bound 1 leaves 0 as the sole result, and 2^24 + 1 is the first whole number a float
    // cannot hold.
    for (std::uint32_t bound : {1u, 2u, 3u, 7u, (1u << 24) + 1, 0xffffffffu}) {
        SCOPED_TRACE(bound);
        for (int i = 0; i < 200; ++i)
            EXPECT_LT(random.below(bound), bound);
    }
    for (std::uint64_t bound : {1ull, 5ull, 0xffffffffffffull, 0xffffffffffffffffull}) {
        SCOPED_TRACE(bound);
        for (int i = 0; i < 200; ++i)
            EXPECT_LT(random.below(bound), bound);
    }
}

TEST(SwarmRandomTest, UniformDrawsCoverTheClosedRange)
{
    SwarmRandom random(7);
    // The extremes start at the opposite ends, so the draws themselves have to push them outward.
    float low = 1;
    float high = -1;
    for (int i = 0; i < 20000; ++i) {
        const float value = random.uniform(-1, 1);
        ASSERT_GE(value, -1.0f);
        ASSERT_LE(value, 1.0f);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_LT(low, -0.99f);
    EXPECT_GT(high, 0.99f);
    EXPECT_EQ(random.uniform(0.5f, 0.5f), 0.5f);
}

} // namespace
} // namespace quorvane
