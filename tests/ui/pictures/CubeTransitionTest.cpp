// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures/CubeTransition.h"
#include "ui/pictures/ScaleAnimation.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// Checks the timing of a picture change and the scale curves that cells follow during it. A
// transition is a fade, then a bounce in which cells start one after another, so its length is the
// fade plus the last cell's delay plus one bounce. The tests pin that total, the delays behind it
// and the scale at chosen moments.
struct DurationCase {
    int layers;
    int bounced;
    bool reduceMotion;
    double seconds;
};

TEST(CubeTransition, LastsUntilTheLastBouncedCellSettles)
{
    // One cell in one layer takes 0.12 of fade and 0.085 of bounce, 0.205 in all; a second cell
    // adds its delay of 0.008. With 16 layers the bounce shrinks to 0.085 / 4 = 0.02125, but the
    // fade does not, giving 0.14125. No cells, or a negative count, leave the fade alone, and
    // reduced motion leaves nothing.
    const DurationCase cases[] = {
        {1, 1, false, 0.205},      {16, 1, false, 0.14125}, {1, 2, false, 0.213},
        {1, 256, false, 1.3595},   {16, 4096, false, 4.7499},
        {1, 0, false, 0.12},       {16, 0, false, 0.12},    {16, -3, false, 0.12},
        {1, 256, true, 0.0},       {16, 0, true, 0.0},
    };
    for (const DurationCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layers << " layers, " << c.bounced << " cells, reduce " << c.reduceMotion);
        // The table is rounded to four decimals at its longest entries, hence the tolerance.
        EXPECT_NEAR(CubeTransition::transitionDuration(c.layers, c.bounced, c.reduceMotion), c.seconds, 5e-5);
    }
}

TEST(CubeTransition, DurationMatchesTheLastDelayOfTheBounce)
{
    for (const int layers : {1, 16})
        for (const int count : {2, 3, 17, 256, 4096}) {
            SCOPED_TRACE(testing::Message() << layers << " layers, " << count << " cells");
            const double s = CubeTransition::timeScale(layers);
            const auto delays = CubeTransition::bounceDelays(std::vector<bool>(std::size_t(count), true),
                                                             CubeTransition::initialStagger,
                                                             CubeTransition::finalStagger, s);
            EXPECT_NEAR(CubeTransition::transitionDuration(layers, count, false),
                        0.12 + ScaleAnimation::bounce(1.18, s).length() + *delays.back(), 1e-9);
        }
}

TEST(CubeTransition, SkippedCellsNeitherStartNorAdvanceTheDelay)
{
    // One layer: gaps of 0.008 shrinking by 0.007 * i / n.
    const auto delays = CubeTransition::bounceDelays({true, false, true, true}, 0.008, 0.001, 1.0);
    ASSERT_EQ(delays.size(), 4u);
    EXPECT_DOUBLE_EQ(*delays[0], 0.0);
    EXPECT_FALSE(delays[1]);
    EXPECT_DOUBLE_EQ(*delays[2], 0.008);
    // The gap uses the cell's place in the whole list, skipped cells included: after index 2 of 4
    // it is 0.008 - 0.0035 = 0.0045, so the last cell starts at 0.0125.
    EXPECT_DOUBLE_EQ(*delays[3], 0.008 + 0.008 - 0.007 * 2.0 / 4.0);
    // Sixteen layers run four times faster: the second cell after 0.002 s.
    EXPECT_DOUBLE_EQ(*CubeTransition::bounceDelays({true, true}, 0.008, 0.001, 4.0)[1], 0.002);
    EXPECT_TRUE(CubeTransition::bounceDelays({}, 0.008, 0.001, 1.0).empty());
}

struct ScaleCase {
    const char* name;
    ScaleAnimation animation;
    double elapsed;
    double scale;
};

TEST(ScaleAnimation, RunsItsStepsFromTheStartingScale)
{
    const ScaleAnimation bounce = ScaleAnimation::bounce(1.18, 1.0);
    const ScaleAnimation idle = ScaleAnimation::idleBreathing();
    // A time scale of 0 peaks at 0.045 * 4, so it is raised to 0.25 instead of dividing by zero.
    // Breathing repeats every 1.7 s, which puts 10 * 1.7 + 0.85 at the peak of the eleventh
    // breath.
    const ScaleCase cases[] = {
        {"bounce before its start", bounce, -0.5, 0.01},
        {"bounce grown", bounce, 0.025, 1.0},
        {"bounce at its peak", bounce, 0.045, 1.18},
        {"bounce dipping", bounce, 0.065, 0.96},
        {"bounce settled", bounce, 10.0, 1.0},
        {"bounce in a solid peaks sooner", ScaleAnimation::bounce(1.18, 4.0), 0.045 / 4, 1.18},
        {"bounce time scale floored", ScaleAnimation::bounce(1.18, 0.0), 0.045 * 4, 1.18},
        {"pulse peak", ScaleAnimation::pulse(1.2), 0.07, 1.2},
        {"pulse settled", ScaleAnimation::pulse(1.2), 1.0, 1.0},
        {"breathing out", idle, 0.85, 1.04},
        {"breathing in", idle, 1.7, 1.0},
        {"breathing again", idle, 10 * 1.7 + 0.85, 1.04},
        {"breathing halfway", idle, 0.425, 1.02},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.animation.scaleAt(c.elapsed), c.scale, 1e-9);
    }
}

TEST(ScaleAnimation, EasingCurvesStartSlowOrEndSlow)
{
    for (const TimingCurve curve :
         {TimingCurve::linear, TimingCurve::easeIn, TimingCurve::easeOut, TimingCurve::easeInEaseOut}) {
        // Progress outside 0 to 1 is clamped, so a late frame cannot overshoot the target.
        EXPECT_DOUBLE_EQ(easedProgress(curve, -1.0), 0.0);
        EXPECT_NEAR(easedProgress(curve, 1.0), 1.0, 1e-12);
        EXPECT_NEAR(easedProgress(curve, 2.0), 1.0, 1e-12);
    }
    EXPECT_LT(easedProgress(TimingCurve::easeIn, 0.25), 0.25);
    EXPECT_GT(easedProgress(TimingCurve::easeOut, 0.25), 0.25);
    EXPECT_NEAR(easedProgress(TimingCurve::easeInEaseOut, 0.5), 0.5, 1e-9);
}

} // namespace
} // namespace quorvane
