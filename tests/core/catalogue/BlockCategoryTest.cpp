// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalogue/BlockCategory.h"

#include "core/DecodingTestSupport.h"
#include "core/JsonReader.h"
#include "core/JsonWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

// Ties every block category to its title, icon name and default colour, and checks that the title
// is also its JSON form. The first test walks the table below side by side with
// allBlockCategories, so a new category needs a row at the matching position. The second covers
// text that names no category, both through blockCategoryFromTitle and through JSON decoding.
struct CategoryCase {
    BlockCategory category;
    const char* title;
    const char* iconName;
    BlockColor color;
};

// In declaration order, which allBlockCategories must keep.
const CategoryCase categoryCases[] = {
    {BlockCategory::colors, "Colors", "paintpalette.fill", BlockColor::srgb(0.6, 0.2, 0.8, 1.0)},
    {BlockCategory::numbers, "Numbers", "number", BlockColor::system(BlockColor::System::blue)},
    {BlockCategory::operators, "Operators", "plus.forwardslash.minus", BlockColor::system(BlockColor::System::green)},
    {BlockCategory::logicOperators, "Logic", "arrow.triangle.branch", BlockColor::srgb(0.2, 0.6, 0.4, 1.0)},
    {BlockCategory::functions, "Functions", "function", BlockColor::system(BlockColor::System::purple)},
    {BlockCategory::structures, "Structures", "square.stack", BlockColor::system(BlockColor::System::orange)},
    {BlockCategory::variables, "Variables", "x.squareroot", BlockColor::system(BlockColor::System::cyan)},
    {BlockCategory::constants, "Constants", "pi", BlockColor::system(BlockColor::System::pink)},
};

TEST(BlockCategory, EveryCategoryHasItsTitleIconAndColourInDeclarationOrder)
{
    // Must stop the test on a mismatch: the loop runs to the size of allBlockCategories and would
    // read past the end of a shorter table.
    ASSERT_EQ(std::size(categoryCases), allBlockCategories.size());
    for (std::size_t index = 0; index < allBlockCategories.size(); ++index) {
        const CategoryCase& expected = categoryCases[index];
        SCOPED_TRACE(expected.title);
        EXPECT_EQ(allBlockCategories[index], expected.category);
        EXPECT_EQ(title(expected.category), expected.title);
        EXPECT_EQ(iconName(expected.category), expected.iconName);
        EXPECT_EQ(defaultColor(expected.category), expected.color);
        EXPECT_EQ(encodeJsonText(expected.category), "\"" + std::string(expected.title) + "\"");
        // Encoding and decoding must be inverses, so a title shared by two categories would fail
        // here for one of them.
        EXPECT_EQ(decodeJsonText<BlockCategory>(encodeJsonText(expected.category)), expected.category);
    }
}

TEST(BlockCategory, OnlyTheExactTitleNamesACategory)
{
    // The title can differ from the enumerator's name: "Logic" stands for logicOperators, and the
    // enumerator's own name is refused below.
    EXPECT_EQ(blockCategoryFromTitle("Logic"), BlockCategory::logicOperators);
    EXPECT_EQ(blockCategoryFromTitle("Colors"), BlockCategory::colors);
    // Matching is exact: letter case and trailing spaces count, and empty text names nothing.
    const char* refused[] = {"logicOperators", "logic", "colors", "Colors ", ""};
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_EQ(blockCategoryFromTitle(text), std::nullopt);
        // The same text as a JSON string: where the lookup gives an empty optional, decoding must
        // report corrupted data.
        const auto error = testing::decodingErrorOf<BlockCategory>("\"" + std::string(text) + "\"");
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->kind(), DecodingError::Kind::dataCorrupted);
    }
    // A number is the wrong JSON type, not an unknown title, so the kind differs from the cases
    // above.
    const auto notText = testing::decodingErrorOf<BlockCategory>("3");
    ASSERT_TRUE(notText.has_value());
    EXPECT_EQ(notText->kind(), DecodingError::Kind::typeMismatch);
}

} // namespace
} // namespace quorvane
