// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/levels/TargetPictures.h"

#include "game/levels/GameLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace quorvane {
namespace {

using ColorCounts = std::map<BasicColor, int>;

// Pins the target picture of each level, mainly by its number of cells per colour, and probes
// single cells where position or the order of writing matters. Empty cells are not counted, so a
// colour that is absent has no entry in the map and the maps can be compared directly. Counts
// notice a picture that grew or shrank but not one that moved, which is what the cell probes are
// for.
ColorCounts countColors(const ColorGrid& grid)
{
    ColorCounts counts;
    for (const auto& layer : grid)
        for (const auto& row : layer)
            for (const auto& cell : row)
                if (cell)
                    ++counts[*cell];
    return counts;
}

// Adds up the colours, which gives the number of filled cells in the picture.
int total(const ColorCounts& counts)
{
    int sum = 0;
    for (const auto& [color, count] : counts)
        sum += count;
    return sum;
}

struct PictureCase {
    const char* levelID;
    int filled;
    ColorCounts colors; // empty where only the total is known
};

class TargetPictureCountTest : public testing::TestWithParam<PictureCase> {};

TEST_P(TargetPictureCountTest, HasTheStatedCellsPerColour)
{
    const ColorCounts counts = countColors(TargetPictures::forLevel(GetParam().levelID));
    EXPECT_EQ(total(counts), GetParam().filled);
    // Without stated colours the total above is the only check; ch2-l15 is such a case.
    if (!GetParam().colors.empty()) {
        EXPECT_EQ(counts, GetParam().colors);
    }
}

using enum BasicColor;

// The figures also reflect overlaps: ch1-l04 has 15 red cells but 16 lime ones, as a shared cell
// goes to the colour written last. ch1-l08 fills a whole layer, 128 + 128 = 256. In ch2-l16
// fifteen colours have two cells each and white has one, which makes 31.
INSTANTIATE_TEST_SUITE_P(
    AllLevels, TargetPictureCountTest,
    testing::Values(PictureCase{"ch1-l01", 1, {{blue, 1}}}, PictureCase{"ch1-l02", 16, {{blue, 16}}},
                    PictureCase{"ch1-l03", 136, {{blue, 136}}},
                    PictureCase{"ch1-l04", 31, {{red, 15}, {lime, 16}}},
                    PictureCase{"ch1-l05", 16, {{blue, 16}}},
                    PictureCase{"ch1-l06", 32, {{yellow, 16}, {teal, 16}}},
                    PictureCase{"ch1-l07", 128, {{blue, 128}}},
                    PictureCase{"ch1-l08", 256, {{red, 128}, {lime, 128}}},
                    PictureCase{"ch1-l09", 31, {{blue, 31}}}, PictureCase{"ch1-l10", 70, {{blue, 70}}},
                    PictureCase{"ch1-l11", 90, {{blue, 90}}}, PictureCase{"ch1-l12", 68, {{blue, 68}}},
                    PictureCase{"ch1-l13", 136, {{blue, 136}}}, PictureCase{"ch1-l14", 44, {{blue, 44}}},
                    PictureCase{"ch1-l15", 85, {{orange, 13}, {white, 72}}},
                    PictureCase{"ch1-l16", 96, {{green, 96}}},
                    PictureCase{"ch2-l01", 16, {{teal, 16}}}, PictureCase{"ch2-l02", 16, {{orange, 16}}},
                    PictureCase{"ch2-l03", 46, {{red, 15}, {green, 15}, {blue, 16}}},
                    PictureCase{"ch2-l04", 512, {{red, 512}}}, PictureCase{"ch2-l05", 384, {{purple, 384}}},
                    PictureCase{"ch2-l06", 340, {{green, 340}}}, PictureCase{"ch2-l07", 356, {{blue, 356}}},
                    PictureCase{"ch2-l08", 56, {{brown, 56}}}, PictureCase{"ch2-l09", 424, {{cyan, 424}}},
                    PictureCase{"ch2-l10", 704, {{indigo, 704}}},
                    PictureCase{"ch2-l11", 1496, {{orange, 1496}}},
                    PictureCase{"ch2-l12", 480, {{coral, 480}}},
                    PictureCase{"ch2-l13", 284, {{blue, 137}, {yellow, 147}}},
                    PictureCase{"ch2-l14", 2048, {{cyan, 2048}}}, PictureCase{"ch2-l15", 1632, {}},
                    PictureCase{"ch2-l16", 31,
                                {{red, 2}, {orange, 2}, {yellow, 2}, {green, 2}, {lime, 2}, {coral, 2},
                                 {teal, 2}, {cyan, 2}, {blue, 2}, {indigo, 2}, {purple, 2}, {pink, 2},
                                 {brown, 2}, {gray, 2}, {black, 2}, {white, 1}}}),
    [](const testing::TestParamInfo<PictureCase>& info) {
        std::string name = info.param.levelID;
        // GoogleTest does not allow hyphens in the name of a parameterized test, so ch1-l01
        // becomes ch1l01. The names must also differ from each other, which the level ids ensure.
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

TEST(TargetPicturesTest, FlatPicturesUseTheFirstLayerOnly)
{
    for (const GameLevel& level : GameLevel::chapter1Levels()) {
        SCOPED_TRACE(level.id);
        ColorGrid upperLayers = level.targetGrid;
        // Blanks the one layer that may hold colour in this copy, so anything left over sits in
        // layers 1 to 15 and breaks the equality below.
        upperLayers[0] = ColorGridHelper::emptyGrid()[0];
        EXPECT_EQ(upperLayers, ColorGridHelper::emptyGrid());
    }
}

TEST(TargetPicturesTest, EveryPictureHasTheFullShape)
{
    for (const GameLevel& level : GameLevel::allLevels()) {
        SCOPED_TRACE(level.id);
        // The counts above would not notice a missing blank cell, and other tests index these
        // grids directly, so the shape gets a check of its own.
        ASSERT_EQ(level.targetGrid.size(), 16u);
        for (const auto& layer : level.targetGrid) {
            ASSERT_EQ(layer.size(), 16u);
            for (const auto& row : layer)
                ASSERT_EQ(row.size(), 16u);
        }
    }
}

// Where writes overlap, the later one decides the cell.
TEST(TargetPicturesTest, WriteOrderDecidesOverlappingCells)
{
    // A cell written in more than one colour: lime comes last here, and blue in the next check.
    EXPECT_EQ(TargetPictures::forLevel("ch1-l04")[0][8][8], lime);
    EXPECT_EQ(TargetPictures::forLevel("ch2-l03")[8][8][8], blue);

    // Yellow in every cell of the yellow ball, shared cells included.
    const ColorGrid& twins = TargetPictures::forLevel("ch2-l13");
    // The ball is centred on x 10, y 8, z 8 with a squared radius of 10. The cell at 13, 9, 8 is
    // inside, 9 + 1 + 0 = 10, while 13, 9, 9 gives 11 and is outside. It holds 147 cells, the full
    // yellow count stated for ch2-l13, so there is no yellow elsewhere.
    for (int z = 0; z < 16; ++z)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if ((x - 10) * (x - 10) + (y - 8) * (y - 8) + (z - 8) * (z - 8) <= 10) {
                    EXPECT_EQ(twins[z][y][x], yellow) << x << "," << y << "," << z;
                }
}

TEST(TargetPicturesTest, HelixFollowsItsTable)
{
    // A reference, so the probes below all read the same grid without copying it.
    const ColorGrid& helix = TargetPictures::forLevel("ch2-l16");
    // grid[z][y][x]
    EXPECT_EQ(helix[8][15][3], white);
    // One step below the single white cell, the same column is empty.
    EXPECT_EQ(helix[8][14][3], std::nullopt);
    // Teal takes two neighbouring heights at the same x and z, and so does red at the bottom.
    EXPECT_EQ(helix[7][6][13], teal);
    EXPECT_EQ(helix[7][7][13], teal);
    EXPECT_EQ(helix[8][6][13], std::nullopt); // not z 8: the sine there is a hair below zero
    EXPECT_EQ(helix[8][0][13], red);
    EXPECT_EQ(helix[8][1][13], red);
}

TEST(TargetPicturesTest, OpenBoxLeavesItsTopFaceOut)
{
    // The first two probes share x 6 and z 6 and differ only in height, so they compare the bottom
    // with the open top. The third moves to z 3, where a wall stands.
    const ColorGrid& box = TargetPictures::forLevel("ch2-l09");
    EXPECT_EQ(box[6][3][6], cyan);          // bottom face y = 3
    EXPECT_EQ(box[6][12][6], std::nullopt); // no face at y = 12
    EXPECT_EQ(box[3][12][6], cyan);         // but the walls reach y = 12
}

} // namespace
} // namespace quorvane
