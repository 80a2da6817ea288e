// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalogue/PaletteSectionLayout.h"

#include "core/DecodingTestSupport.h"
#include "core/catalogue/CatalogueTestSupport.h"
#include "core/JsonReader.h"
#include "core/JsonWriter.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// Tests the layout of a palette section as a JSON object whose single recognised key names the
// case and whose value holds that case's payload. Valid texts must match in both directions,
// broken ones must fail with a given error kind, and equal layouts must hash alike. Only the grid
// carries a column count, so the other cases report none.
TEST(PaletteSectionLayout, EachCaseIsAnObjectUnderItsName)
{
    struct Case {
        PaletteSectionLayout layout;
        const char* text;
    };
    const Case cases[] = {
        {PaletteSectionLayout::grid(3), R"({"grid":{"columns":3}})"},
        {PaletteSectionLayout::horizontalScroll(), R"({"horizontalScroll":{}})"},
        {PaletteSectionLayout::list(), R"({"list":{}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(encodeJsonText(c.layout), c.text);
        EXPECT_EQ(decodeJsonText<PaletteSectionLayout>(c.text), c.layout);
    }
    // Unknown keys are skipped both inside the payload and beside the case, so "tiles" does not
    // count as a second case and the columns given to a list are dropped.
    EXPECT_EQ(decodeJsonText<PaletteSectionLayout>(R"({"list":{"columns":4},"tiles":{}})"),
              PaletteSectionLayout::list());
    EXPECT_NE(PaletteSectionLayout::grid(2), PaletteSectionLayout::grid(3));
    EXPECT_EQ(PaletteSectionLayout::list().columns(), std::nullopt);
}

TEST(PaletteSectionLayout, ReadingRefusesAnythingButOneCaseObject)
{
    struct Case {
        const char* text;
        DecodingError::Kind kind;
        const char* description; // null: the reader's own text
    };
    // Only recognised names are counted, and the count must be exactly one. "Grid" in the wrong
    // case is not recognised, so that object counts as having no key, like the empty one. A grid
    // without columns gets past the count and then fails on the missing key.
    const Case cases[] = {
        {"{}", DecodingError::Kind::typeMismatch, "Invalid number of keys found, expected one."},
        {R"({"grid":{"columns":3},"list":{}})", DecodingError::Kind::typeMismatch,
         "Invalid number of keys found, expected one."},
        {R"({"Grid":{"columns":3}})", DecodingError::Kind::typeMismatch, "Invalid number of keys found, expected one."},
        {R"({"list":true})", DecodingError::Kind::typeMismatch, nullptr},
        {R"({"grid":{}})", DecodingError::Kind::keyNotFound, nullptr},
        {R"("list")", DecodingError::Kind::typeMismatch, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto error = testing::decodingErrorOf<PaletteSectionLayout>(c.text);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->kind(), c.kind);
        // A null description cannot be compared as a string, so those rows check the kind alone.
        if (c.description) {
            EXPECT_EQ(error->description(), c.description);
        }
    }
}

TEST(PaletteSectionLayout, HashFollowsEquality)
{
    using L = PaletteSectionLayout;
    // Grids of 0 and 1 columns stand beside the cases without a count, so a hash built from the
    // number alone, or from a small case index added to it, risks a collision here.
    testing::expectHashFollowsEquality<PaletteSectionLayout>({
        {"grid 3", L::grid(3)},
        {"grid 3, made again", L::grid(3)},
        {"grid 2", L::grid(2)},
        {"grid 0", L::grid(0)},
        {"grid 1", L::grid(1)},
        {"horizontal scroll", L::horizontalScroll()},
        {"list", L::list()},
    });
}

} // namespace
} // namespace quorvane
