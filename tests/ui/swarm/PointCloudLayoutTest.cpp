// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/swarm/PointCloudLayout.h"
#include "ui/swarm/SwarmCamera.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// Checks the arithmetic that places a swarm in its scene: screen rectangles become world centres
// and scales, and the camera's matrices put the origin in mid-view. Layout cases share one view
// and differ in rectangle and depth. Camera cases multiply the projection by the view matrix and
// read the resulting clip coordinates.
TEST(PointCloudLayoutTest, MapsScreenRectanglesIntoTheWorld)
{
    const PointCloudLayout layout{{100, 50, 400, 200}, {4, 2}, {0.5f, -0.25f, 0.3f}};
    struct Case {
        const char* name;
        PointCloudLayout::Rect rect;
        std::optional<float> depth;
        SwarmVector center;
        std::array<float, 2> scale;
    };
    // Screen y grows downward and world y upward. The top-left quarter has its middle at pixel
    // (200, 100), which is (-100, -50) from the view's middle at (300, 150); 400 pixels span 4
    // units, so x is 0.5 - 1 and y is -0.25 + 0.5.
    const Case cases[] = {
        {"whole view", {100, 50, 400, 200}, std::nullopt, {0.5f, -0.25f, 0.3f}, {4, 2}},
        {"top-left quarter", {100, 50, 200, 100}, -1.0f, {-0.5f, 0.25f, -1}, {2, 1}},
        {"bottom-right corner", {400, 200, 100, 50}, std::nullopt, {2, -1, 0.3f}, {1, 0.5f}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const SwarmVector center = layout.normalizedCenter(test.depth, test.rect);
        EXPECT_FLOAT_EQ(center.x, test.center.x);
        EXPECT_FLOAT_EQ(center.y, test.center.y);
        EXPECT_FLOAT_EQ(center.z, test.center.z);
        EXPECT_EQ(layout.normalizedScale(test.rect), test.scale);
    }
}

TEST(PointCloudLayoutTest, ViewWithoutAreaGivesTheBaseCentreAndNoSize)
{
    for (PointCloudLayout::Rect swarm : {PointCloudLayout::Rect{0, 0, 0, 100}, PointCloudLayout::Rect{0, 0, 100, -1}}) {
        const PointCloudLayout layout{swarm, {4, 2}, {0.5f, -0.25f, 0.3f}};
        EXPECT_EQ(layout.normalizedCenter(std::nullopt, {10, 10, 20, 20}), (SwarmVector{0.5f, -0.25f, 0.3f}));
        // A depth passed in still wins over the base depth of 0.3 when the view has no area.
        EXPECT_EQ(layout.normalizedCenter(2.0f, {10, 10, 20, 20}).z, 2.0f);
        EXPECT_EQ(layout.normalizedScale({10, 10, 20, 20}), (std::array<float, 2>{0, 0}));
    }
}

TEST(SwarmCameraTest, ProjectsTheOriginToTheMiddleAndKeepsTheLens)
{
    const SwarmMatrix projection = SwarmCamera::perspective(2);
    EXPECT_NEAR(projection[0], 1.9209824f / 2, 1e-5);
    EXPECT_NEAR(projection[5], 1.9209824f, 1e-5);
    EXPECT_NEAR(projection[10], -1.0004f, 1e-5);
    EXPECT_NEAR(projection[14], -0.020004f, 1e-6);
    EXPECT_EQ(projection[11], -1);

    for (float t : {0.0f, 3.0f, 40.0f}) {
        for (bool orbit : {false, true}) {
            SCOPED_TRACE(testing::Message() << "t " << t << " orbit " << orbit);
            // With column-major storage, elements 12 to 15 are the image of the origin. Element 11
            // of the projection is -1, so element 15 is the distance ahead of the camera.
            const SwarmMatrix m = projection * SwarmCamera::lookAt(SwarmCamera::eye(t, orbit));
            // The origin lies straight ahead, in front of the camera.
            EXPECT_NEAR(m[12] / m[15], 0, 1e-5);
            EXPECT_NEAR(m[13] / m[15], 0, 1e-5);
            EXPECT_GT(m[15], 2.5f);
        }
    }
    EXPECT_EQ(SwarmCamera::eye(5, false), (SwarmVector{0, 0, 3.45f}));
}

TEST(SwarmCameraTest, AspectNeverCollapses)
{
    EXPECT_FLOAT_EQ(SwarmCamera::aspect(800, 400), 2);
    EXPECT_FLOAT_EQ(SwarmCamera::aspect(300, 1), 300) << "a flat viewport uses its width";
    // Zero width yields a small positive ratio, so dividing by the aspect stays finite.
    EXPECT_FLOAT_EQ(SwarmCamera::aspect(0, 400), 0.0001f);
}

} // namespace
} // namespace quorvane
