// SPDX-License-Identifier: GPL-3.0-or-later
#include "SwarmTestShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <numeric>

namespace quorvane {
namespace {

using testing::filledImage;
using testing::shapeNamed;

// Checks how shape images and spirals become anchor points. Tests put images into a recording
// sampler, ask for a number of anchors with a salt, and compare either the points' bounding box,
// held in this type, or the logged lines. Failures of the input give an empty result rather than
// points. The bounds start inverted, so the first point replaces them.
struct Extent {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};

Extent extentOf(const std::vector<SwarmVector>& points)
{
    Extent extent;
    for (const SwarmVector& p : points) {
        extent.minX = std::min(extent.minX, p.x);
        extent.maxX = std::max(extent.maxX, p.x);
        extent.minY = std::min(extent.minY, p.y);
        extent.maxY = std::max(extent.maxY, p.y);
    }
    return extent;
}

class SwarmShapeSamplerTest : public ::testing::Test {
protected:
    // Every test gets a new fixture, so images and logged lines start out empty. Samplers refer
    // back to this object, so images added after make are found as well.
    testing::RecordingSampler recording;
};

TEST_F(SwarmShapeSamplerTest, MissingAssetIsReportedOncePerName)
{
    SwarmShapeSampler sampler = recording.make();
    // Three requests for the same name must log one line, while another name gets a line of its
    // own.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(sampler.sampleShapeAnchors(shapeNamed("story/nowhere"), 10, 1));
    EXPECT_FALSE(sampler.sampleShapeAnchors(shapeNamed("story/elsewhere"), 10, 1));
    EXPECT_EQ(recording.lines, (std::vector<std::string>{"[PointCloudSwarmView] Missing PNG asset: story/nowhere",
                                                         "[PointCloudSwarmView] Missing PNG asset: story/elsewhere"}));
}

TEST_F(SwarmShapeSamplerTest, ShapeWithoutOpaquePixelsIsReportedEveryTime)
{
    recording.images["solid"] = filledImage(4, 4, 255);
    SwarmShapeSampler sampler = recording.make();
    PointCloudPNGShape2D shape = shapeNamed("solid");
    shape.alphaThreshold = 1.0f; // alpha would have to exceed 255
    EXPECT_FALSE(sampler.sampleShapeAnchors(shape, 5, 1));
    EXPECT_FALSE(sampler.sampleShapeAnchors(shape, 5, 1));
    // Unlike a missing asset, this message is not held back on the second call.
    EXPECT_EQ(recording.lines.size(), 2u);
    EXPECT_EQ(recording.lines.front(), "[PointCloudSwarmView] PNG asset has no opaque pixels above alpha threshold: solid");
}

TEST_F(SwarmShapeSamplerTest, UnreadableImagesFallBackSilently)
{
    recording.images["empty"] = SwarmImage{};
    // A 3 by 3 image needs 36 bytes at four per pixel; 8 are given. The size must be checked
    // before any pixel is read.
    recording.images["truncated"] = SwarmImage{3, 3, std::vector<std::uint8_t>(8, 255)};
    SwarmShapeSampler sampler = recording.make();
    EXPECT_FALSE(sampler.sampleShapeAnchors(shapeNamed("empty"), 5, 1));
    EXPECT_FALSE(sampler.sampleShapeAnchors(shapeNamed("truncated"), 5, 1));
    EXPECT_FALSE(sampler.sampleShapeAnchors(std::nullopt, 5, 1));
    EXPECT_TRUE(recording.lines.empty());
}

TEST_F(SwarmShapeSamplerTest, OpaquePixelsAreThoseAboveTheThresholdRowByRow)
{
    SwarmImage image = filledImage(3, 2, 0);
    // Pixels are stored row by row in four bytes with alpha last, so column 2 of row 0 has its
    // alpha at index (0 * 3 + 2) * 4 + 3 = 11.
    auto setAlpha = [&](int column, int row, std::uint8_t alpha) { image.rgba[std::size_t((row * 3 + column) * 4 + 3)] = alpha; };
    setAlpha(2, 0, 128);
    setAlpha(0, 1, 255);
    setAlpha(1, 1, 127); // 0.5 × 255 gives the limit 127, which must be exceeded
    using Pixel = SwarmShapeSampler::Pixel;
    EXPECT_EQ(SwarmShapeSampler::opaquePixels(image, 0.5f), (std::vector<Pixel>{{2, 0}, {0, 1}}));
    // With the limit at 0, alpha must still exceed it: the three pixels set above count and the
    // three left at 0 do not.
    EXPECT_EQ(SwarmShapeSampler::opaquePixels(image, -3.0f)->size(), 3u) << "a threshold below 0 counts as 0";
}

TEST_F(SwarmShapeSamplerTest, WideImageKeepsItsAspectInSquareBounds)
{
    recording.images["wide"] = filledImage(8, 2, 255);
    SwarmShapeSampler sampler = recording.make();
    const auto anchors = sampler.sampleShapeAnchors(shapeNamed("wide", {1, 2, 0.5f}, 2, 2), 2000, 9);
    ASSERT_TRUE(anchors);
    ASSERT_EQ(anchors->size(), 2000u);
    const Extent extent = extentOf(*anchors);
    // 2 wide, 0.5 high, around (1, 2), at the shape's depth.
    EXPECT_NEAR(extent.minX, 0, 0.02);
    // Reaching within 0.02 of the edge shows that anchors are spread across each pixel. A column
    // is 2 / 8 = 0.25 wide, so points at pixel centres would stop at 1.875.
    EXPECT_NEAR(extent.maxX, 2, 0.02);
    EXPECT_NEAR(extent.minY, 1.75, 0.02);
    EXPECT_NEAR(extent.maxY, 2.25, 0.02);
    EXPECT_TRUE(std::all_of(anchors->begin(), anchors->end(), [](const SwarmVector& p) { return p.z == 0.5f; }));
}

TEST_F(SwarmShapeSamplerTest, AnchorsFollowTheOpaqueAreaAndTheRotation)
{
    // Only the top-left quarter is opaque; image y grows downward, world y upward.
    SwarmImage image = filledImage(4, 4, 0);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            image.rgba[std::size_t((row * 4 + column) * 4 + 3)] = 255;
    recording.images["corner"] = image;
    SwarmShapeSampler sampler = recording.make();

    PointCloudPNGShape2D shape = shapeNamed("corner");
    const Extent upright = extentOf(*sampler.sampleShapeAnchors(shape, 500, 3));
    // The shape spans -1 to 1 on both axes, so its top-left quarter covers x from -1 to 0 and y
    // from 0 to 1.
    EXPECT_LE(upright.maxX, 0.0f);
    EXPECT_GE(upright.minY, 0.0f);

    shape.rotationRadians = std::numbers::pi_v<float> / 2; // counter-clockwise: top-left goes to bottom-left
    const Extent turned = extentOf(*sampler.sampleShapeAnchors(shape, 500, 3));
    // A quarter turn maps (x, y) to (-y, x), which brings both ranges to -1 to 0. The cosine of a
    // float near pi / 2 is not exactly 0, hence the allowance.
    EXPECT_LE(turned.maxX, 1e-5f);
    EXPECT_LE(turned.maxY, 1e-5f);
}

TEST_F(SwarmShapeSamplerTest, SaltFixesTheAnchors)
{
    recording.images["solid"] = filledImage(5, 5, 255);
    SwarmShapeSampler sampler = recording.make();
    const auto first = sampler.sampleShapeAnchors(shapeNamed("solid"), 50, 11);
    // The second call on the same sampler repeats the first, so the draws depend on the salt and
    // not on what was sampled before.
    EXPECT_EQ(first, sampler.sampleShapeAnchors(shapeNamed("solid"), 50, 11));
    EXPECT_NE(first, sampler.sampleShapeAnchors(shapeNamed("solid"), 50, 12));
}

TEST(SwarmSpiralTest, SpiralsSitOnTheirSide)
{
    for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side);
        const auto anchors = SwarmShapeSampler::spiralAnchors(side, 4000, 5);
        ASSERT_EQ(anchors.size(), 4000u);
        const float meanX = std::accumulate(anchors.begin(), anchors.end(), 0.0f,
                                            [](float sum, const SwarmVector& p) { return sum + p.x; })
            / 4000;
        // The sign of the side mirrors the centre, which lies at 0.55 from the origin.
        EXPECT_NEAR(meanX, side * 0.55f, 0.1f);
        for (const SwarmVector& p : anchors)
            ASSERT_LE(std::abs(p.z), 0.15f);
    }
    // A single anchor sits at the spiral's start, not at a division by zero.
    const auto single = SwarmShapeSampler::spiralAnchors(1, 1, 5);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_TRUE(std::isfinite(single[0].x));
    // The start is 0.2 beyond the centre at 0.55, so x is near 0.75; the tolerance leaves room for
    // a small scatter.
    EXPECT_NEAR(single[0].x, 0.55f + 0.2f, 0.03f);
}

} // namespace
} // namespace quorvane
