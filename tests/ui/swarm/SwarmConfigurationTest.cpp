// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/swarm/SwarmConfiguration.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace quorvane {
namespace {

// Checks that clamping a configuration brings out-of-range and NaN inputs to their limits and
// leaves the rest alone. Each table row edits two default configurations, one with the raw input
// and one with the expected result, and the clamped first must equal the second. A separate test
// covers the optional morph progress when it is not set.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// Both functions start from a default configuration, so a row names just the fields it is about.
// The defaults must themselves survive clamping, or every row would fail.
struct ClampCase {
    const char* name;
    std::function<void(SwarmConfiguration&)> input;
    std::function<void(SwarmConfiguration&)> expected;
};

TEST(SwarmConfigurationTest, ClampsEachInputToItsFloor)
{
    // Comparisons with NaN are false, so a clamp built from plain minimum and maximum calls
    // depends on argument order. The NaN rows pin the outcome to the floor, such as 0.05 for the
    // strength.
    const ClampCase cases[] = {
        {"no particles", [](auto& c) { c.particleCount = 0; }, [](auto& c) { c.particleCount = 1; }},
        {"negative count", [](auto& c) { c.particleCount = -5; }, [](auto& c) { c.particleCount = 1; }},
        {"no strength", [](auto& c) { c.swarmStrength = 0; }, [](auto& c) { c.swarmStrength = 0.05f; }},
        {"strength NaN", [](auto& c) { c.swarmStrength = nan; }, [](auto& c) { c.swarmStrength = 0.05f; }},
        {"small points", [](auto& c) { c.pointScale = 0.5f; }, [](auto& c) { c.pointScale = 1; }},
        {"short period", [](auto& c) { c.autoMorphPeriod = 0.1f; }, [](auto& c) { c.autoMorphPeriod = 0.2f; }},
        {"negative hold", [](auto& c) { c.sourceHoldDuration = -1; }, [](auto& c) { c.sourceHoldDuration = 0; }},
        {"negative lift", [](auto& c) { c.transitLift = -1; }, [](auto& c) { c.transitLift = 0; }},
        {"amplitude NaN", [](auto& c) { c.oscillationAmplitude = nan; }, [](auto& c) { c.oscillationAmplitude = 0; }},
        {"negative depth", [](auto& c) { c.oscillationDepth = -2; }, [](auto& c) { c.oscillationDepth = 0; }},
        {"progress past the end", [](auto& c) { c.morphProgress = 1.5f; }, [](auto& c) { c.morphProgress = 1; }},
        {"progress before start", [](auto& c) { c.morphProgress = -0.2f; }, [](auto& c) { c.morphProgress = 0; }},
        {"progress NaN", [](auto& c) { c.morphProgress = nan; }, [](auto& c) { c.morphProgress = 0; }},
        {"values in range", [](auto& c) {
             c.particleCount = 12;
             c.swarmStrength = 2;
             c.morphProgress = 0.25f;
             c.autoMorphPeriod = 3;
             c.transitLift = 0.4f;
         },
         [](auto& c) {
             c.particleCount = 12;
             c.swarmStrength = 2;
             c.morphProgress = 0.25f;
             c.autoMorphPeriod = 3;
             c.transitLift = 0.4f;
         }},
    };
    for (const ClampCase& test : cases) {
        SCOPED_TRACE(test.name);
        SwarmConfiguration input;
        test.input(input);
        SwarmConfiguration expected;
        test.expected(expected);
        EXPECT_EQ(input.clamped(), expected);
    }
}

TEST(SwarmConfigurationTest, AbsentProgressStaysAbsent)
{
    // Absent must not become 0: a set progress means a driven morph, and the renderer then reports
    // no automatic one.
    EXPECT_FALSE(SwarmConfiguration{}.clamped().morphProgress.has_value());
}

} // namespace
} // namespace quorvane
