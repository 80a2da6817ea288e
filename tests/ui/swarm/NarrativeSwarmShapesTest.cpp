// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/swarm/NarrativeSwarmShapes.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using Rect = NarrativeSwarmShapes::Rect;
constexpr float k = NarrativeSwarmShapes::worldHeight;

// An overlay twice as wide as high: the world is 2k wide and k high. The
// solved picture fills its top-left quarter, the illustration its centre.
TEST(NarrativeSwarmShapesTest, PlacesTheGridOverThePictureAndTheIllustrationOverItsFrame)
{
    const auto shapes = NarrativeSwarmShapes::make(Rect{0, 0, 1000, 500}, Rect{0, 0, 500, 250},
                                                   Rect{400, 200, 200, 100}, std::string("story/story_kite"));
    ASSERT_TRUE(shapes);
    EXPECT_EQ(shapes->source.pngAssetName, "story/grid_mask");
    EXPECT_FLOAT_EQ(shapes->source.center.x, -k / 2);
    EXPECT_FLOAT_EQ(shapes->source.center.y, k / 4);
    EXPECT_EQ(shapes->source.center.z, 0.0f);
    EXPECT_FLOAT_EQ(shapes->source.boundsWidth, k);
    EXPECT_FLOAT_EQ(shapes->source.boundsHeight, k / 2);

    EXPECT_EQ(shapes->target.pngAssetName, "story/story_kite");
    EXPECT_FLOAT_EQ(shapes->target.center.x, 0);
    EXPECT_FLOAT_EQ(shapes->target.center.y, 0);
    EXPECT_FLOAT_EQ(shapes->target.boundsWidth, 0.4f * k);
    EXPECT_FLOAT_EQ(shapes->target.boundsHeight, 0.2f * k);
    for (const PointCloudPNGShape2D& shape : {shapes->source, shapes->target}) {
        EXPECT_EQ(shape.alphaThreshold, 0.2f);
        EXPECT_EQ(shape.rotationRadians, 0.0f);
    }
}

// No swarm until every frame has been measured and the level names an
// illustration, nor over an overlay without area.
TEST(NarrativeSwarmShapesTest, NeedsEveryFrameAndAnIllustration)
{
    const Rect overlay{0, 0, 800, 600};
    const Rect picture{500, 100, 300, 300};
    const Rect illustration{300, 200, 200, 200};
    const std::string name = "story/story_kite";
    struct Case {
        const char* what;
        std::optional<Rect> overlay, picture, illustration;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {"overlay not measured", std::nullopt, picture, illustration, name},
        {"overlay without width", Rect{0, 0, 0, 600}, picture, illustration, name},
        {"overlay without height", Rect{0, 0, 800, 0}, picture, illustration, name},
        {"no solved picture", overlay, std::nullopt, illustration, name},
        {"illustration not measured", overlay, picture, std::nullopt, name},
        {"no illustration", overlay, picture, illustration, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_FALSE(NarrativeSwarmShapes::make(test.overlay, test.picture, test.illustration, test.name));
    }
    EXPECT_TRUE(NarrativeSwarmShapes::make(overlay, picture, illustration, name));
}

// A frame less than a point high counts as one point high for the world's width.
TEST(NarrativeSwarmShapesTest, AFlatOverlayKeepsAFiniteWorld)
{
    const auto layout = NarrativeSwarmShapes::layout(Rect{0, 0, 300, 0.5});
    ASSERT_TRUE(layout);
    EXPECT_FLOAT_EQ(layout->baseScale[0], 300 * k);
    EXPECT_FLOAT_EQ(layout->baseScale[1], k);
    EXPECT_EQ(layout->baseCenter, (SwarmVector{0, 0, 0}));
}

} // namespace
} // namespace quorvane
