// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Geometry.h"

#include "DecodingTestSupport.h"
#include "core/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_set>

namespace quorvane {
namespace {

using Kind = DecodingError::Kind;
using testing::decodingErrorOf;

TEST(Geometry, ContainmentIsHalfOpenOnTheRightAndBottomEdges)
{
    struct Case {
        Point point;
        bool inside;
    };
    // The last row is the reason to test for being inside rather than for being outside: an
    // ordered comparison with NaN is false, so a check that merely rejects points beyond an edge
    // would let NaN through.
    const Case cases[] = {
        {{10, 20}, true},             // top-left corner
        {{39.999, 59.999}, true},     // just inside bottom-right
        {{25, 40}, true},
        {{40, 30}, false},            // right edge
        {{20, 60}, false},            // bottom edge
        {{40, 60}, false},            // bottom-right corner
        {{9.999, 30}, false},
        {{25, 19.999}, false},
        {{std::nan(""), 30}, false},
    };
    // The same rectangle, written with a positive and with a negative size.
    const Rect rects[] = {Rect(10, 20, 30, 40), Rect(40, 60, -30, -40), Rect(10, 60, 30, -40)};
    // All three cover x from 10 to 40 and y from 20 to 60. The second starts at the far corner,
    // and 40 - 30 and 60 - 40 lead back to 10 and 20. A containment check that used origin and
    // size as stored would fail for it.
    for (const Rect& rect : rects) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << rect << " " << c.point);
            EXPECT_EQ(rect.contains(c.point), c.inside);
        }
    }
}

TEST(Geometry, EmptyRectanglesContainNothing)
{
    // The last one has a width of negative zero, which compares equal to zero and so counts as
    // empty too.
    const Rect rects[] = {Rect(), Rect(10, 20, 0, 40), Rect(10, 20, 30, 0), Rect(10, 20, -0.0, 5)};
    for (const Rect& rect : rects) {
        SCOPED_TRACE(::testing::Message() << rect);
        EXPECT_TRUE(rect.isEmpty());
        EXPECT_FALSE(rect.contains(rect.origin));
        // For the rectangles without width, such as x 10 and y 20 to 60, the point (10, 21) lies
        // within the height, so the missing width alone has to rule it out.
        EXPECT_FALSE(rect.contains({rect.origin.x, rect.origin.y + 1}));
    }
    EXPECT_FALSE(Rect(0, 0, 1, 1).isEmpty());
}

// Two rectangles are equal when they cover the same area, however they are stored. The last
// inequality shows that this is more than dropping signs: Rect(40, 60, 30, 40) runs from 40 to 70
// and from 60 to 100.
TEST(Geometry, StandardizationAndEquality)
{
    const Rect negative(40, 60, -30, -40);
    const Rect standard = negative.standardized();
    EXPECT_EQ(standard.origin, (Point{10, 20}));
    EXPECT_EQ(standard.size, (Size{30, 40}));
    EXPECT_EQ(negative, Rect(10, 20, 30, 40));
    EXPECT_NE(negative, Rect(10, 20, 30, 41));
    EXPECT_NE(negative, Rect(40, 60, 30, 40));

    // The accessors answer for the standardized rectangle though this one is stored with a
    // negative size: midX is 40 - 15 = 25, and width is 30, not -30.
    EXPECT_EQ(negative.minX(), 10);
    EXPECT_EQ(negative.midX(), 25);
    EXPECT_EQ(negative.maxX(), 40);
    EXPECT_EQ(negative.minY(), 20);
    EXPECT_EQ(negative.midY(), 40);
    EXPECT_EQ(negative.maxY(), 60);
    EXPECT_EQ(negative.width(), 30);
    EXPECT_EQ(negative.height(), 40);

    EXPECT_EQ((Point{0.0, -0.0}), (Point{-0.0, 0.0}));
}

// Hashed containers need equal keys to have equal hashes. Since equality ignores the stored
// direction and the sign of zero, the hash must do so as well: -0.0 and 0.0 are equal but differ
// in their bits.
TEST(Geometry, EqualRectanglesHashAlike)
{
    const std::hash<Rect> hash;
    EXPECT_EQ(hash(Rect(40, 60, -30, -40)), hash(Rect(10, 20, 30, 40)));
    EXPECT_EQ(hash(Rect(-0.0, 0.0, 1, 1)), hash(Rect(0.0, -0.0, 1, 1)));
    EXPECT_EQ(std::hash<Point>{}(Point{-0.0, 1}), std::hash<Point>{}(Point{0.0, 1}));
    const std::unordered_set<Rect> set{Rect(40, 60, -30, -40), Rect(10, 20, 30, 40), Rect(0, 0, 1, 1)};
    // The first two of the three entries are the same rectangle, so one of them is dropped.
    EXPECT_EQ(set.size(), 2U);
}

TEST(Geometry, UnionCoversBothStandardizedRectangles)
{
    // The second rectangle spans x 15 to 20 and y -5 to 0. Together with 0 to 10 on both axes that
    // gives x 0 to 20 and y -5 to 10, hence the height of 15.
    EXPECT_EQ(Rect(0, 0, 10, 10).united(Rect(20, -5, -5, 5)), Rect(0, -5, 20, 15));
    EXPECT_EQ(Rect(0, 0, 10, 10).united(Rect(2, 2, 3, 3)), Rect(0, 0, 10, 10));
    // A zero-size rectangle still counts with its position.
    EXPECT_EQ(Rect(0, 0, 10, 10).united(Rect(100, 50, 0, 0)), Rect(0, 0, 100, 50));
}

TEST(Geometry, JsonShapes)
{
    EXPECT_EQ(encodeJsonText(Point{1.5, -2}), "[1.5,-2.0]");
    EXPECT_EQ(encodeJsonText(Size{3, 4}), "[3.0,4.0]");
    EXPECT_EQ(encodeJsonText(Rect(1, 2, -3, 4)), "[[1.0,2.0],[-3.0,4.0]]"); // written as stored

    EXPECT_EQ(decodeJsonText<Point>("[1, 2.5]"), (Point{1, 2.5}));
    EXPECT_EQ(decodeJsonText<Size>("[0, 0]"), (Size{0, 0}));
    // Origin and size are compared one by one below, because equality of the whole rectangles
    // would also accept a standardized result and hide that the negative width was lost.
    const Rect rect = decodeJsonText<Rect>("[[1, 2], [-3, 4]]");
    EXPECT_EQ(rect.origin, (Point{1, 2}));
    EXPECT_EQ(rect.size, (Size{-3, 4}));
}

TEST(Geometry, JsonFailures)
{
    struct Case {
        const char* json;
        bool asRect;
        Kind kind;
        const char* path;
    };
    // A wrong number of elements is reported on the array that has it, a wrong element at its own
    // index. So [[1, 2], [3]] fails at [1], where the size is too short, and [[1, 2], [3, {}]] at
    // [1][1], the height.
    const Case cases[] = {
        {R"({"x": 1, "y": 2})", false, Kind::typeMismatch, "(root)"},
        {"[1]", false, Kind::dataCorrupted, "(root)"},
        {"[1, 2, 3]", false, Kind::dataCorrupted, "(root)"},
        {"[]", false, Kind::dataCorrupted, "(root)"},
        {R"([1, "2"])", false, Kind::typeMismatch, "[1]"},
        {"[true, 2]", false, Kind::typeMismatch, "[0]"},
        {"[1, null]", false, Kind::valueNotFound, "[1]"},
        {"[1, 2, 3, 4]", true, Kind::dataCorrupted, "(root)"},
        {"[[1, 2]]", true, Kind::dataCorrupted, "(root)"},
        {"[[1, 2], [3]]", true, Kind::dataCorrupted, "[1]"},
        {"[[1, 2], [3, {}]]", true, Kind::typeMismatch, "[1][1]"},
        {"[[1, 2], null]", true, Kind::valueNotFound, "[1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto error = c.asRect ? decodingErrorOf<Rect>(c.json) : decodingErrorOf<Point>(c.json);
        // When there is no error to look at, decodingErrorOf has already recorded the failure, so
        // the loop just goes on to the next case.
        if (error) {
            EXPECT_EQ(error->kind(), c.kind) << error->what();
            EXPECT_EQ(error->codingPath().toString(), c.path);
        }
    }
}

// JSON has no way to write infinity or NaN, so writing must throw. The path names the number at
// fault: [1] is the size and the second [1] its height.
TEST(Geometry, NonFiniteCoordinatesCannotBeWritten)
{
    const double infinity = std::numeric_limits<double>::infinity();
    try {
        encodeJson(Rect(0, 0, 1, infinity));
        ADD_FAILURE() << "written";
    } catch (const EncodingError& error) {
        EXPECT_EQ(error.codingPath().toString(), "[1][1]");
    }
    EXPECT_THROW(encodeJson(Point{std::nan(""), 0}), EncodingError);
}

} // namespace
} // namespace quorvane
