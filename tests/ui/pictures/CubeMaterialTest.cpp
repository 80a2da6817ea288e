// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures/CubeMaterial.h"
#include "ui/pictures/EmptyCellWireframe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

namespace quorvane {
namespace {

// Checks the surfaces that cubes are drawn with and the line list that outlines an empty cell.
// Surfaces are compared by address as well as by value, because each colour has to hand out the
// same shared object every time. The wireframe is checked from its index pairs alone, without
// drawing.
TEST(CubeMaterial, EachColourHasOneSharedSurfaceOfItsOwnColour)
{
    for (const BasicColor color : allBasicColors) {
        SCOPED_TRACE(std::string(rawValue(color)));
        const CubeSurface& surface = CubeMaterial::material(color);
        EXPECT_EQ(&surface, &CubeMaterial::material(color));
        EXPECT_EQ(surface.diffuse, rgbComponents(color));
        EXPECT_EQ(surface.emission, surface.diffuse);
        EXPECT_EQ(surface.emissionIntensity, 0.0);
        EXPECT_EQ(surface.opacity, 0.81);
    }
    EXPECT_NE(&CubeMaterial::material(BasicColor::red), &CubeMaterial::material(BasicColor::orange));
}

TEST(CubeMaterial, EmptyIsTheGraySurfaceMadeInvisible)
{
    EXPECT_EQ(&CubeMaterial::material(std::nullopt), &CubeMaterial::empty());
    // A copy, so clearing its opacity leaves the shared gray surface untouched.
    CubeSurface gray = CubeMaterial::material(BasicColor::gray);
    EXPECT_EQ(gray.opacity, 0.81);
    gray.opacity = 0.0;
    EXPECT_EQ(CubeMaterial::empty(), gray);
}

TEST(EmptyCellWireframe, DrawsTwelveDistinctEdgesOfTheCube)
{
    std::set<std::pair<std::uint32_t, std::uint32_t>> edges;
    for (std::size_t i = 0; i < EmptyCellWireframe::lineIndices.size(); i += 2) {
        const auto a = EmptyCellWireframe::lineIndices[i];
        const auto b = EmptyCellWireframe::lineIndices[i + 1];
        // Stops the test before an index out of range is used to read a corner.
        ASSERT_LT(std::max(a, b), EmptyCellWireframe::vertices.size());
        // An edge joins corners that differ on exactly one axis.
        int differing = 0;
        for (int axis = 0; axis < 3; ++axis)
            differing += EmptyCellWireframe::vertices[a][axis] != EmptyCellWireframe::vertices[b][axis];
        EXPECT_EQ(differing, 1) << a << "-" << b;
        // Ordering the pair makes 1-3 and 3-1 the same edge, so a repeat cannot raise the count to
        // 12.
        edges.insert(std::minmax(a, b));
    }
    EXPECT_EQ(edges.size(), 12u);
}

} // namespace
} // namespace quorvane
