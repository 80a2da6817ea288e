// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/levels/TargetPictures.h"

#include "game/ContentTable.h"
#include "game/levels/HelixSteps.h"

#include <cstdlib>
#include <map>
#include <string>

namespace quorvane {
namespace {

// An inclusive range of indices along one axis.
struct Span {
    int first;
    int last;
};

// The highest valid index on every axis, 15 for a side of 16; loops therefore compare with <=.
constexpr int last = ColorGridHelper::gridSide - 1;
constexpr Span everyIndex{0, last};
// The default depth of paintBox, matching paint's z = 0: flat pictures leave layers 1 to 15 empty.
constexpr Span flatLayer{0, 0};

void paint(ColorGrid& grid, BasicColor color, int x, int y, int z = 0)
{
    // The grid is indexed z first, the reverse of the parameter order. Nothing checks the range,
    // so each coordinate must lie in 0 to 15.
    grid[z][y][x] = color;
}

// Both ends of a span are painted, so {0, 7} covers eight cells; a span whose first exceeds its
// last paints nothing.
void paintBox(ColorGrid& grid, BasicColor color, Span xs, Span ys, Span zs = flatLayer)
{
    for (int z = zs.first; z <= zs.last; ++z)
        for (int y = ys.first; y <= ys.last; ++y)
            for (int x = xs.first; x <= xs.last; ++x)
                paint(grid, color, x, y, z);
}

// Paints every cell of the given layers where the test holds, layer by layer,
// row by row; a later write replaces an earlier one.
template <class Test>
void paintWhere(ColorGrid& grid, BasicColor color, Span zs, Test holds)
{
    for (int z = zs.first; z <= zs.last; ++z)
        for (int y = 0; y <= last; ++y)
            for (int x = 0; x <= last; ++x)
                if (holds(x, y, z))
                    paint(grid, color, x, y, z);
}

double squared(double value)
{
    return value * value;
}

// Inclusive on the bound: a cell exactly on the sphere belongs to it.
bool inBall(int x, int y, int z, double cx, double cy, double cz, double squaredRadius)
{
    // Compares squares, so no root is taken and the caller passes the radius already squared.
    return squared(x - cx) + squared(y - cy) + squared(z - cz) <= squaredRadius;
}

bool onSquareOutline(int x, int y, int low, int high)
{
    // The first line keeps to the square, the second to its edges. With bounds 2 and 13, (2, 5) is
    // on the outline, (5, 5) is inside it and (2, 14) is beyond it.
    return x >= low && x <= high && y >= low && y <= high
        && (x == low || x == high || y == low || y == high);
}

using Drawing = void (*)(ColorGrid&);

struct PictureEntry {
    const char* levelID;
    // A plain function pointer is enough because the lambdas in the table capture nothing, which
    // also lets the table be constexpr.
    Drawing draw;
};

// Each drawing writes in the order the level is defined in; where two writes
// meet, the later one decides the cell (ch1-l04, ch2-l03, ch2-l13).
constexpr PictureEntry pictureEntries[] = {
    {"ch1-l01", [](ColorGrid& g) { paint(g, BasicColor::blue, 0, 0); }},
    {"ch1-l02", [](ColorGrid& g) {
         paintWhere(g, BasicColor::blue, flatLayer, [](int x, int y, int) { return x == y; });
     }},
    {"ch1-l03", [](ColorGrid& g) {
         paintWhere(g, BasicColor::blue, flatLayer, [](int x, int y, int) { return x >= y; });
     }},
    {"ch1-l04", [](ColorGrid& g) {
         for (int k = 0; k <= last; ++k) {
             // Both lines reach (8, 8) when k is 8; lime is written second and keeps the cell.
             paint(g, BasicColor::red, 8, k);
             paint(g, BasicColor::lime, k, 8);
         }
     }},
    {"ch1-l05", [](ColorGrid& g) {
         paintWhere(g, BasicColor::blue, flatLayer, [](int x, int y, int) { return x + y == 15; });
     }},
    {"ch1-l06", [](ColorGrid& g) {
         paintWhere(g, BasicColor::yellow, flatLayer, [](int x, int y, int) { return x == y; });
         // The diagonals never meet: x == y makes the sum even, and 15 is odd.
         paintWhere(g, BasicColor::teal, flatLayer, [](int x, int y, int) { return x + y == 15; });
     }},
    {"ch1-l07", [](ColorGrid& g) { paintBox(g, BasicColor::blue, {0, 7}, everyIndex); }},
    {"ch1-l08", [](ColorGrid& g) {
         paintWhere(g, BasicColor::red, flatLayer, [](int x, int y, int) { return (x + y) % 2 == 0; });
         // The two parities cover all 256 cells of the layer, so none stays empty.
         paintWhere(g, BasicColor::lime, flatLayer, [](int x, int y, int) { return (x + y) % 2 == 1; });
     }},
    {"ch1-l09", [](ColorGrid& g) {
         paintBox(g, BasicColor::blue, {0, 0}, everyIndex);
         paintBox(g, BasicColor::blue, everyIndex, {15, 15});
     }},
    {"ch1-l10", [](ColorGrid& g) {
         // The boxes overlap in columns 0 to 5, rows 0 to 3, which is harmless in one colour.
         paintBox(g, BasicColor::blue, {0, 9}, {0, 3});
         paintBox(g, BasicColor::blue, {0, 5}, {0, 8});
     }},
    {"ch1-l11", [](ColorGrid& g) {
         paintBox(g, BasicColor::blue, {3, 7}, {3, 11});
         paintBox(g, BasicColor::blue, {8, 12}, {5, 13});
     }},
    {"ch1-l12", [](ColorGrid& g) {
         paintBox(g, BasicColor::blue, {4, 11}, {8, 13});
         paintBox(g, BasicColor::blue, {6, 9}, {3, 7});
     }},
    {"ch1-l13", [](ColorGrid& g) {
         paintBox(g, BasicColor::blue, {2, 13}, {0, 1});
         paintBox(g, BasicColor::blue, {0, 3}, {4, 13});
         paintBox(g, BasicColor::blue, {12, 15}, {4, 13});
         paintBox(g, BasicColor::blue, {4, 11}, {12, 15});
     }},
    {"ch1-l14", [](ColorGrid& g) {
         paintWhere(g, BasicColor::blue, flatLayer,
                    [](int x, int y, int) { return onSquareOutline(x, y, 2, 13); });
     }},
    {"ch1-l15", [](ColorGrid& g) {
         // Steps along the axes from (8, 8), in whole numbers: 2 is the last orange distance and 3
         // the first white one, so the colours neither overlap nor leave a gap.
         auto distance = [](int x, int y) { return std::abs(x - 8) + std::abs(y - 8); };
         paintWhere(g, BasicColor::orange, flatLayer,
                    [&](int x, int y, int) { return distance(x, y) <= 2; });
         paintWhere(g, BasicColor::white, flatLayer, [&](int x, int y, int) {
             return distance(x, y) >= 3 && distance(x, y) <= 6;
         });
     }},
    {"ch1-l16", [](ColorGrid& g) {
         paintWhere(g, BasicColor::green, flatLayer, [](int x, int y, int) {
             // The centre falls between cells, which keeps the disc symmetric on an even grid. (2,
             // 7) gives 30.25 + 0.25 = 30.5 and is in; (2, 6) gives 32.5 and is out.
             return squared(x - 7.5) + squared(y - 7.5) <= 31.36;
         });
     }},

    {"ch2-l01", [](ColorGrid& g) { paintBox(g, BasicColor::teal, {8, 8}, everyIndex, {8, 8}); }},
    {"ch2-l02", [](ColorGrid& g) {
         paintWhere(g, BasicColor::orange, everyIndex, [](int x, int y, int z) { return x == y && y == z; });
     }},
    {"ch2-l03", [](ColorGrid& g) {
         for (int k = 0; k <= last; ++k) {
             // The three axis lines cross only at (8, 8, 8), where blue, written last, stays.
             paint(g, BasicColor::red, k, 8, 8);
             paint(g, BasicColor::green, 8, k, 8);
             paint(g, BasicColor::blue, 8, 8, k);
         }
     }},
    {"ch2-l04", [](ColorGrid& g) { paintBox(g, BasicColor::red, {4, 11}, {4, 11}, {4, 11}); }},
    {"ch2-l05", [](ColorGrid& g) {
         // A slab two rows thick, then four 2 x 2 posts reaching up to it through rows 2 to 7, one
         // for each pairing of the x and z spans.
         paintBox(g, BasicColor::purple, {2, 13}, {8, 9}, {2, 13});
         for (Span xs : {Span{3, 4}, Span{11, 12}})
             for (Span zs : {Span{3, 4}, Span{11, 12}})
                 paintBox(g, BasicColor::purple, xs, {2, 7}, zs);
     }},
    {"ch2-l06", [](ColorGrid& g) {
         paintBox(g, BasicColor::green, {7, 8}, {4, 12}, {3, 12});
         paintBox(g, BasicColor::green, {6, 9}, {2, 4}, {2, 13});
         paintBox(g, BasicColor::green, {6, 9}, {12, 13}, {5, 10});
     }},
    {"ch2-l07", [](ColorGrid& g) {
         paintBox(g, BasicColor::blue, {3, 12}, {4, 13}, {7, 8});
         paintBox(g, BasicColor::blue, {2, 13}, {2, 3}, {6, 9});
         paintBox(g, BasicColor::blue, {2, 3}, {4, 13}, {6, 9});
     }},
    {"ch2-l08", [](ColorGrid& g) {
         for (int x : {2, 13})
             for (int z : {2, 13})
                 paintBox(g, BasicColor::brown, {x, x}, {1, 14}, {z, z});
     }},
    {"ch2-l09", [](ColorGrid& g) {
         // The box's shell without its y = 12 face: a box open at the top.
         paintWhere(g, BasicColor::cyan, everyIndex, [](int x, int y, int z) {
             // The range test on all three axes is needed because x == 3 alone would paint a whole
             // plane of the grid.
             auto inside = [](int v) { return v >= 3 && v <= 12; };
             return inside(x) && inside(y) && inside(z)
                 && (x == 3 || x == 12 || z == 3 || z == 12 || y == 3);
         });
     }},
    {"ch2-l10", [](ColorGrid& g) {
         // z is ignored, so the same outline repeats on all 16 layers and forms a tube open at
         // both ends.
         paintWhere(g, BasicColor::indigo, everyIndex,
                    [](int x, int y, int) { return onSquareOutline(x, y, 2, 13); });
     }},
    {"ch2-l11", [](ColorGrid& g) {
         // Layer z holds a square of z + 1 cells a side: one cell on layer 0, the full 256 on
         // layer 15.
         paintWhere(g, BasicColor::orange, everyIndex, [](int x, int y, int z) { return x <= z && y <= z; });
     }},
    {"ch2-l12", [](ColorGrid& g) {
         // Along x at y = z = 7 the ball covers cells 3 to 12: 4.5 squared plus 0.5 is 20.75,
         // within the bound, while 5.5 squared is already 30.25.
         paintWhere(g, BasicColor::coral, everyIndex,
                    [](int x, int y, int z) { return inBall(x, y, z, 7.5, 7.5, 7.5, 23.04); });
     }},
    {"ch2-l13", [](ColorGrid& g) {
         // Per cell, blue first and yellow second: yellow wins where the balls meet.
         for (int z = 0; z <= last; ++z)
             for (int y = 0; y <= last; ++y)
                 for (int x = 0; x <= last; ++x) {
                     if (inBall(x, y, z, 5, 8, 8, 10.24))
                         paint(g, BasicColor::blue, x, y, z);
                     // A second if rather than an else, so a shared cell is written twice: (7, 8,
                     // 8) lies 4 from the blue centre and 9 from the yellow one, both squared, and
                     // ends yellow.
                     if (inBall(x, y, z, 10, 8, 8, 10.24))
                         paint(g, BasicColor::yellow, x, y, z);
                 }
     }},
    {"ch2-l14", [](ColorGrid& g) {
         paintWhere(g, BasicColor::cyan, everyIndex, [](int x, int y, int z) { return (x + y + z) % 2 == 0; });
     }},
    {"ch2-l15", [](ColorGrid& g) {
         // Two rows per step, each step one colour further and one cell narrower.
         for (int y = 0; y <= last; ++y) {
             // Integer division pairs the rows: 0 and 1 give step 0, 14 and 15 give step 7. The
             // colour list must therefore hold at least eight entries.
             const int k = y / 2;
             const BasicColor color = allBasicColors[static_cast<std::size_t>(k)];
             // Narrows from the full 16 x 16 at step 0 to the 2 x 2 square {7, 8} at step 7.
             paintBox(g, color, {k, last - k}, {y, y}, {k, last - k});
         }
     }},
    {"ch2-l16", [](ColorGrid& g) {
         // Steps never share a cell, so their order does not affect the picture: column (10, 12)
         // returns in steps 2, 8 and 14, but on rows 1-2, 7-8 and 13-14.
         for (const HelixStep& step : helixSteps)
             paintBox(g, step.color, {step.x, step.x}, {step.firstRow, step.lastRow}, {step.z, step.z});
     }},
};

const std::map<std::string, ColorGrid, std::less<>>& pictureTable()
{
    // All pictures are drawn together on the first request and kept for the rest of the run.
    static const auto table = [] {
        std::map<std::string, ColorGrid, std::less<>> pictures;
        for (const PictureEntry& entry : pictureEntries) {
            // Every drawing starts from a blank grid, so cells it does not paint stay empty and
            // nothing carries over from the entry before.
            ColorGrid grid = ColorGridHelper::emptyGrid();
            entry.draw(grid);
            ContentTable::insertUnique(pictures, entry.levelID, std::move(grid));
        }
        return pictures;
    }();
    return table;
}

} // namespace

const ColorGrid& TargetPictures::forLevel(std::string_view levelID)
{
    const auto& table = pictureTable();
    const auto found = table.find(levelID);
    // The search needs the exact id text, and stop must not return, because the next line reads
    // through found.
    if (found == table.end())
        ContentTable::stop("No target picture for level '" + std::string(levelID) + "'");
    // Refers into the static table, so the reference outlives the call and no grid is copied here.
    return found->second;
}

} // namespace quorvane
