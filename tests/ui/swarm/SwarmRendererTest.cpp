// SPDX-License-Identifier: GPL-3.0-or-later
#include "SwarmTestShapes.h"
#include "ui/swarm/SwarmRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quorvane {
namespace {

using testing::filledImage;
using testing::shapeNamed;

// Small shapes on either side of the origin, so that formations are told
// apart by position alone.
class SwarmRendererTest : public ::testing::Test {
protected:
    // The shapes are 0.4 wide and centred 2 apart, so a cloud near one anchor set is far from the
    // other. Tests change this configuration before calling make.
    SwarmRendererTest()
    {
        recording.images["left"] = filledImage(4, 4, 255);
        recording.images["right"] = filledImage(4, 4, 255);
        configuration.particleCount = 300;
        configuration.sourceShape = shapeNamed("left", {-1, 0, 0}, 0.4f, 0.4f);
        configuration.targetShape = shapeNamed("right", {1, 0, 0}, 0.4f, 0.4f);
        configuration.autoMorphPeriod = 0.5f;
    }

    // Builds the renderer with its clock starting at 100, the default start of run. The sampler's
    // callbacks point into the fixture's recording, which therefore has to outlive the renderer.
    SwarmRenderer make() { return SwarmRenderer(configuration.clamped(), recording.make(), 100); }

    // Runs frames of 1/60 s from the renderer's start until `seconds` have passed.
    static void run(SwarmRenderer& renderer, double seconds, int* reports = nullptr, double start = 100)
    {
        // A step of 1/60 s lies between the frame time limits of 1/240 and 0.05 s, so the
        // simulation advances by the real step. A caller that continues a run passes the time at
        // which the last one ended.
        for (double now = start + 1.0 / 60; now <= start + seconds; now += 1.0 / 60) {
            if (renderer.drawFrame(now) && reports)
                ++*reports;
        }
    }

    // The member pointer selects which formation to measure against. The mean needs at least one
    // particle, which clamping the count guarantees.
    static float meanDistanceTo(const SwarmRenderer& renderer, SwarmVector SwarmRenderer::Particle::*anchor)
    {
        float sum = 0;
        for (const auto& particle : renderer.particles())
            sum += (particle.position - particle.*anchor).length();
        return sum / float(renderer.particles().size());
    }

    testing::RecordingSampler recording;
    SwarmConfiguration configuration;
};

TEST_F(SwarmRendererTest, SameConfigurationGivesTheSameParticles)
{
    SwarmRenderer first = make();
    SwarmRenderer second = make();
    ASSERT_EQ(first.particles().size(), 300u);
    for (std::size_t i = 0; i < 300; ++i) {
        const auto& a = first.particles()[i];
        const auto& b = second.particles()[i];
        ASSERT_EQ(a.position, b.position);
        ASSERT_EQ(a.targetAnchor, b.targetAnchor);
        ASSERT_EQ(a.size, b.size);
        ASSERT_EQ(a.oscillationAmplitudeScale, b.oscillationAmplitudeScale);
        // Groups and colours cycle together by index: particle 7 is in group 1 and has palette
        // entry 1.
        EXPECT_EQ(a.group, int(i % 6));
        EXPECT_EQ(a.baseColor, SwarmRenderer::palette[i % 6]);
    }
    EXPECT_EQ(first.gpuPoints().size(), 300u);
}

TEST_F(SwarmRendererTest, FormationsComeFromTheShapesOrFromSpirals)
{
    auto meanX = [](const SwarmRenderer& renderer, SwarmVector SwarmRenderer::Particle::*anchor) {
        float sum = 0;
        for (const auto& particle : renderer.particles())
            sum += (particle.*anchor).x;
        return sum / float(renderer.particles().size());
    };
    using P = SwarmRenderer::Particle;

    const SwarmRenderer both = make();
    EXPECT_NEAR(meanX(both, &P::sourceAnchor), -1, 0.05);
    EXPECT_NEAR(meanX(both, &P::targetAnchor), 1, 0.05);

    // Removing the shapes one after the other walks through the fallbacks: first the remaining
    // shape serves both ends, then neither is left and spirals take over.
    configuration.sourceShape.reset();
    const SwarmRenderer targetOnly = make();
    EXPECT_NEAR(meanX(targetOnly, &P::sourceAnchor), 1, 0.05) << "the target serves as the source too";
    EXPECT_NE(targetOnly.particles()[0].sourceAnchor, targetOnly.particles()[0].targetAnchor)
        << "the two formations use different salts";

    configuration.targetShape.reset();
    const SwarmRenderer spirals = make();
    // The spirals are centred on x = -0.55 and 0.55. They are wider than the shapes, so the
    // tolerance for a mean over 300 particles is wider too.
    EXPECT_NEAR(meanX(spirals, &P::sourceAnchor), -0.55, 0.15);
    EXPECT_NEAR(meanX(spirals, &P::targetAnchor), 0.55, 0.15);
    // A shape that was not set is no error, so nothing is logged.
    EXPECT_TRUE(recording.lines.empty());
}

TEST_F(SwarmRendererTest, MissingAssetIsReportedOnceHoweverOftenParticlesAreRebuilt)
{
    configuration.sourceShape = shapeNamed("story/lost");
    SwarmRenderer renderer = make();
    // Construction, this call and the changed count below each build the particles. One logged
    // line after three builds shows that the missing name is remembered across them.
    renderer.rebuildParticles(true, 101);
    configuration.particleCount = 50;
    renderer.applyConfiguration(configuration.clamped(), 102);
    EXPECT_EQ(renderer.particles().size(), 50u);
    EXPECT_EQ(recording.lines, std::vector<std::string>{"[PointCloudSwarmView] Missing PNG asset: story/lost"});
}

TEST_F(SwarmRendererTest, FrameTimeIsClampedAndTheViewportNeverEmpty)
{
    SwarmRenderer renderer = make();
    renderer.setDrawableSize(0, 0);
    // The clock started at 100, yet the first frame has no predecessor to measure from and gets
    // the shortest step instead of 100 s.
    renderer.drawFrame(200);
    EXPECT_FLOAT_EQ(renderer.lastFrameDuration(), 1.0f / 240) << "first frame";
    renderer.drawFrame(200.01);
    EXPECT_NEAR(renderer.lastFrameDuration(), 0.01f, 1e-5);
    // One millisecond has passed, which is raised to 1/240 s, about 4.2 ms.
    renderer.drawFrame(200.011);
    EXPECT_FLOAT_EQ(renderer.lastFrameDuration(), 1.0f / 240) << "too short";
    // Two seconds have passed. Cutting the step to 0.05 s keeps a pause from throwing the
    // particles far in one frame.
    renderer.drawFrame(202.011);
    EXPECT_FLOAT_EQ(renderer.lastFrameDuration(), 0.05f) << "after a pause";

    // The size was set to 0 by 0; both sides are raised to 1.
    EXPECT_EQ(renderer.uniforms().parameters[1], 1);
    EXPECT_EQ(renderer.uniforms().parameters[2], 1);
    renderer.setDrawableSize(640, 480);
    renderer.drawFrame(202.02);
    // The first value is the time since the start, 202.02 - 100. It counts real time, not the sum
    // of the clamped steps.
    EXPECT_EQ(renderer.uniforms().parameters, (std::array<float, 4>{102.02f, 640, 480, 1}));
}

TEST_F(SwarmRendererTest, ProgressMovesTheCloudFromSourceToTarget)
{
    using P = SwarmRenderer::Particle;
    struct Case {
        float progress;
        SwarmVector P::*nearAnchor;
    };
    for (const Case& test : {Case{0, &P::sourceAnchor}, Case{1, &P::targetAnchor}}) {
        SCOPED_TRACE(test.progress);
        configuration.morphProgress = test.progress;
        SwarmRenderer renderer = make();
        run(renderer, 8);
        // The two anchor sets are about 2 apart, so a mean distance under 0.2 can hold for one of
        // them only.
        EXPECT_LT(meanDistanceTo(renderer, test.nearAnchor), 0.2f);
        EXPECT_EQ(renderer.targetFormationRatio(), 0) << "a driven morph never counts formed particles";
    }
}

TEST_F(SwarmRendererTest, HalfwayTheCloudIsLifted)
{
    configuration.morphProgress = 0.5f;
    // Both shapes lie at z = 0, so with a lift of 1 the mean z is directly the share of the lift
    // that was applied.
    configuration.transitLift = 1;
    SwarmRenderer renderer = make();
    run(renderer, 6);
    float meanZ = 0;
    for (const auto& point : renderer.gpuPoints())
        meanZ += point.positionAndSize[2];
    meanZ /= float(renderer.gpuPoints().size());
    // Lifted by 0.65 to 1.0 times the lift, by the swirl bias.
    EXPECT_GT(meanZ, 0.6f);
    EXPECT_LT(meanZ, 1.05f);
}

TEST_F(SwarmRendererTest, AutomaticMorphIsReportedOncePerMorph)
{
    SwarmRenderer renderer = make();
    int reports = 0;
    // Six seconds are many times the period of 0.5 s, which leaves time for the cloud to settle
    // and for a wrong second report to appear.
    run(renderer, 6, &reports);
    EXPECT_EQ(reports, 1);
    EXPECT_LT(meanDistanceTo(renderer, &SwarmRenderer::Particle::targetAnchor), 0.2f);

    // Another period is another morph; the clock keeps running.
    configuration.autoMorphPeriod = 0.6f;
    // The time passed here continues from the end of the first run. The counter is shared by all
    // three runs, so each stage must add exactly one.
    renderer.applyConfiguration(configuration.clamped(), 106);
    run(renderer, 2, &reports, 106);
    EXPECT_EQ(reports, 2);

    // A changed shape regenerates the particles and restarts the clock.
    configuration.sourceShape->center.y = 1;
    renderer.applyConfiguration(configuration.clamped(), 110);
    // Read before another frame is drawn: the rebuild itself has to clear the formed share, or the
    // old morph's state would carry into the new one.
    EXPECT_EQ(renderer.targetFormationRatio(), 0);
    run(renderer, 6, &reports, 110);
    EXPECT_EQ(reports, 3);
}

TEST_F(SwarmRendererTest, NoReportWithoutBothShapesOrWithDrivenProgress)
{
    struct Case {
        const char* name;
        void (*change)(SwarmConfiguration&);
    };
    const Case cases[] = {
        {"no target", [](SwarmConfiguration& c) { c.targetShape.reset(); }},
        {"no source", [](SwarmConfiguration& c) { c.sourceShape.reset(); }},
        {"driven", [](SwarmConfiguration& c) { c.morphProgress = 1; }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case alters a fresh copy of a configuration that does report, so a silent run is
        // due to that one change.
        SwarmConfiguration changed = configuration;
        test.change(changed);
        SwarmRenderer renderer(changed.clamped(), recording.make(), 100);
        int reports = 0;
        run(renderer, 6, &reports);
        EXPECT_EQ(reports, 0);
    }
}

TEST_F(SwarmRendererTest, ParticlesStayInsideTheSphere)
{
    // Anchors far out beyond the radius of 6 pull the particles outward.
    configuration.sourceShape = shapeNamed("left", {0, 0, 10}, 0.4f, 0.4f);
    // Holding the progress at 0 keeps the pull towards the far source; an automatic morph would
    // lead the cloud back to the target, which is inside the sphere.
    configuration.morphProgress = 0;
    SwarmRenderer renderer = make();
    for (int frame = 1; frame <= 30; ++frame) {
        renderer.drawFrame(100 + frame / 60.0);
        for (const auto& particle : renderer.particles()) {
            ASSERT_NEAR(particle.position.length(), 6, 1e-4);
            // A product of position and velocity at or below zero means motion inward or along the
            // surface. The small allowance covers rounding.
            ASSERT_LE(dot(particle.position, particle.velocity), 1e-5f) << "outward speed is reversed";
        }
    }
}

} // namespace
} // namespace quorvane
