// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalogue/PaletteConfiguration.h"

#include "core/catalogue/CatalogueTestSupport.h"
#include "core/JsonReader.h"
#include "core/JsonWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane {
namespace {

// Definitions told apart by name, and by id where names repeat.
BlockDefinition block(const std::string& name, BlockCategory category = BlockCategory::operators,
                      std::uint8_t tag = 0)
{
    // The braces zero every byte, so blocks with the same tag share an id. Only the tag in the
    // first byte sets ids apart.
    Uuid::Bytes bytes{};
    bytes[0] = tag;
    return BlockDefinition(Uuid(bytes), name, category, std::nullopt, BlockShape::rounded, {}, std::nullopt,
                           NodeType::number());
}

// The parameters come in a different order from the struct's members: order is second here but
// last in the struct, and layout moves from last to second. By default a section is visible, laid
// out as a list and names no blocks.
PaletteSectionConfig section(BlockCategory category, std::int64_t order, std::vector<std::string> blockOrder = {},
                             bool isVisible = true, PaletteSectionLayout layout = PaletteSectionLayout::list())
{
    return PaletteSectionConfig{category, layout, std::move(blockOrder), isVisible, order};
}

// Reduces blocks to their names in the given order and keeps duplicates, so a comparison checks
// order and count together.
std::vector<std::string> namesOf(const std::vector<BlockDefinition>& blocks)
{
    std::vector<std::string> names;
    for (const auto& definition : blocks)
        names.push_back(definition.name());
    return names;
}

TEST(PaletteConfiguration, WithoutSectionsEverythingFallsBack)
{
    const PaletteConfiguration empty;
    // "Sub" stands before "Add" so that keeping the input order can be told from sorting by name.
    // The constant between them must be filtered out even though no section exists.
    const std::vector<BlockDefinition> definitions = {block("Sub"), block("Pi", BlockCategory::constants),
                                                      block("Add")};
    EXPECT_TRUE(empty.visibleCategories().empty());
    EXPECT_EQ(namesOf(empty.orderedBlocks(BlockCategory::operators, definitions)),
              (std::vector<std::string>{"Sub", "Add"}));
    // The grouped result is built from sections, so without any it is empty, whereas orderedBlocks
    // still returns the blocks of the category it was asked for.
    EXPECT_TRUE(empty.sortedBlocks(definitions).empty());
    for (BlockCategory category : allBlockCategories)
        EXPECT_EQ(empty.sectionLayout(category), PaletteSectionLayout::grid(2));
}

TEST(PaletteConfiguration, OrdersListedNamesFirstThenTheRestByNameBytes)
{
    // Each case gives one section's block order, the names in input order and the names in the
    // order expected back.
    struct Case {
        const char* name;
        std::vector<std::string> blockOrder;
        std::vector<std::string> input;
        std::vector<std::string> expected;
    };
    // In the first row B and A come first as listed, then C and D by name. In the second, B has
    // positions 0 and 2; the first counts, since position 2 would put A ahead. In the third, the
    // first bytes are 0x5A, 0x61 and 0xC3, which must compare as unsigned: as a signed char 0xC3
    // is negative and would sort first. The last row is not sorted at all, because an empty block
    // order switches sorting off.
    const Case cases[] = {
        {"listed by position, unlisted after", {"B", "A"}, {"A", "C", "B", "D"}, {"B", "A", "C", "D"}},
        {"a repeated name keeps its first position", {"B", "A", "B"}, {"A", "B"}, {"B", "A"}},
        {"unlisted: upper case before lower case before non-ASCII",
         {"Listed"},
         {"\xC3\x89tude", "alpha", "Zeta", "Listed"},
         {"Listed", "Zeta", "alpha", "\xC3\x89tude"}},
        {"empty block order keeps input order", {}, {"C", "A", "B"}, {"C", "A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BlockDefinition> definitions;
        for (const auto& name : c.input)
            definitions.push_back(block(name));
        // The outer braces construct the configuration and the inner ones its list of sections.
        const PaletteConfiguration configuration{{section(BlockCategory::operators, 1, c.blockOrder)}};
        EXPECT_EQ(namesOf(configuration.orderedBlocks(BlockCategory::operators, definitions)), c.expected);
        // Guards the index on the next line, and shows that one section with blocks gives exactly
        // one group. Both ways of asking must then agree on the order.
        ASSERT_EQ(configuration.sortedBlocks(definitions).size(), 1U);
        EXPECT_EQ(namesOf(configuration.sortedBlocks(definitions)[0].blocks), c.expected);
    }
}

TEST(PaletteConfiguration, EqualNamesKeepTheirInputOrder)
{
    // The twins carry tags 2 and 1, so their ids descend in input order. A sort that broke ties by
    // id would swap them, while a stable one keeps tag 2 first.
    const std::vector<BlockDefinition> definitions = {block("Twin", BlockCategory::operators, 2), block("Add"),
                                                      block("Twin", BlockCategory::operators, 1)};
    // Naming "Add" makes the block order non-empty, so sorting takes place. "Add" moves to the
    // front and the twins follow as unlisted blocks with equal names.
    const PaletteConfiguration configuration{{section(BlockCategory::operators, 1, {"Add"})}};
    const auto ordered = configuration.orderedBlocks(BlockCategory::operators, definitions);
    ASSERT_EQ(ordered.size(), 3U);
    // The names are equal, so only the ids can show which twin came first.
    EXPECT_EQ(ordered[1].id(), definitions[0].id());
    EXPECT_EQ(ordered[2].id(), definitions[2].id());
}

TEST(PaletteConfiguration, OnlyVisibleSectionsOrderBlocks)
{
    const std::vector<BlockDefinition> definitions = {block("A"), block("B")};
    // Both sections cover the same category with opposite orders. The hidden one comes first, so a
    // lookup that ignored visibility would return A, B.
    const PaletteConfiguration hiddenFirst{{
        section(BlockCategory::operators, 1, {"A", "B"}, false),
        section(BlockCategory::operators, 2, {"B", "A"}),
    }};
    EXPECT_EQ(namesOf(hiddenFirst.orderedBlocks(BlockCategory::operators, definitions)),
              (std::vector<std::string>{"B", "A"}));

    // With no visible section left, the hidden order B, A is ignored and the input order A, B
    // stands.
    const PaletteConfiguration onlyHidden{{section(BlockCategory::operators, 1, {"B", "A"}, false)}};
    EXPECT_EQ(namesOf(onlyHidden.orderedBlocks(BlockCategory::operators, definitions)),
              (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(onlyHidden.sortedBlocks(definitions).empty());
    EXPECT_TRUE(onlyHidden.visibleCategories().empty());
    // A list here, not the two-column grid that a category without a section gets, shows that the
    // hidden section was found.
    EXPECT_EQ(onlyHidden.sectionLayout(BlockCategory::operators), PaletteSectionLayout::list())
        << "the layout comes from the first section, visible or not";
}

TEST(PaletteConfiguration, SortedBlocksOrdersSectionsStablyAndDropsEmptyOnes)
{
    // Colors and constants share order 8 and must keep their relative position in this list.
    // Functions has a section but no blocks below.
    const PaletteConfiguration configuration{{
        section(BlockCategory::colors, 8),
        section(BlockCategory::numbers, 1),
        section(BlockCategory::constants, 8),
        section(BlockCategory::functions, 2),
    }};
    // The constant precedes the colour here, opposite to the section list, so a tie settled by the
    // order of the blocks would show up as a swap.
    const std::vector<BlockDefinition> definitions = {block("Pi", BlockCategory::constants),
                                                      block("Color", BlockCategory::colors),
                                                      block("Number", BlockCategory::numbers)};
    std::vector<BlockCategory> categories;
    for (const auto& entry : configuration.sortedBlocks(definitions))
        categories.push_back(entry.section.category);
    // Orders 1, 8 and 8 remain. Functions, with order 2, is dropped because its group would be
    // empty.
    EXPECT_EQ(categories,
              (std::vector<BlockCategory>{BlockCategory::numbers, BlockCategory::colors, BlockCategory::constants}));
    // No blocks are involved in this query, so functions stays in, and the order numbers have no
    // effect.
    EXPECT_EQ(configuration.visibleCategories(),
              (std::vector<BlockCategory>{BlockCategory::colors, BlockCategory::numbers, BlockCategory::constants,
                                          BlockCategory::functions}))
        << "list order, not by order";
}

TEST(PaletteConfiguration, ARepeatedVisibleCategoryIsListedTwice)
{
    // Duplicates are passed on as they are, so a caller that needs each category once has to
    // remove them itself.
    const PaletteConfiguration configuration{{section(BlockCategory::numbers, 1), section(BlockCategory::numbers, 2)}};
    EXPECT_EQ(configuration.visibleCategories(),
              (std::vector<BlockCategory>{BlockCategory::numbers, BlockCategory::numbers}));
}

TEST(PaletteConfiguration, SectionsCompareInOrderAndFieldByField)
{
    // The first section names a block and the second does not, so swapping them changes every
    // position.
    const std::vector<PaletteSectionConfig> sections = {section(BlockCategory::numbers, 1, {"Number"}),
                                                        section(BlockCategory::colors, 2)};
    EXPECT_TRUE(PaletteConfiguration::sectionsEqual({}, {}));
    EXPECT_TRUE(PaletteConfiguration::sectionsEqual(sections, sections));
    EXPECT_FALSE(PaletteConfiguration::sectionsEqual(sections, {sections[1], sections[0]}));
    // The shorter list matches as far as it goes, so the lengths must be compared as well.
    EXPECT_FALSE(PaletteConfiguration::sectionsEqual(sections, {sections[0]}));
    // Copies the sections and adds one name to the first, which shows that the comparison reaches
    // into the block order.
    auto reordered = sections;
    reordered[0].blockOrder.push_back("Other");
    EXPECT_FALSE(PaletteConfiguration::sectionsEqual(sections, reordered));
}

TEST(PaletteConfiguration, JsonWritesEveryFieldAndReadsBackEqual)
{
    // Between them the two sections cover both visibilities, a filled and an empty block order, a
    // layout with and one without a payload, and a negative order.
    const PaletteConfiguration configuration{{
        section(BlockCategory::logicOperators, 7, {"AND", "OR"}, true, PaletteSectionLayout::grid(2)),
        section(BlockCategory::colors, -1, {}, false, PaletteSectionLayout::horizontalScroll()),
    }};
    const std::string text = encodeJsonText(configuration);
    // Comparing the text fixes the key order too. Categories appear under their stored names, such
    // as "Logic" for logicOperators, and an empty block order is written as an empty array.
    EXPECT_EQ(text, R"({"sections":[{"category":"Logic","layout":{"grid":{"columns":2}},"blockOrder":["AND","OR"],)"
                    R"("isVisible":true,"order":7},{"category":"Colors","layout":{"horizontalScroll":{}},)"
                    R"("blockOrder":[],"isVisible":false,"order":-1}]})");
    EXPECT_EQ(decodeJsonText<PaletteConfiguration>(text), configuration);
}

TEST(PaletteConfiguration, ReadingNeedsEveryKey)
{
    // The paths show how a failure is located: a missing key is reported at the place where it
    // belongs, with the section's index in brackets. In the last row the number 1 is not taken for
    // true.
    const testing::DecodingFailure cases[] = {
        {"{}", DecodingError::Kind::keyNotFound, "sections"},
        {R"({"sections":[{"category":"Logic","layout":{"list":{}},"blockOrder":[],"isVisible":true}]})",
         DecodingError::Kind::keyNotFound, "sections[0].order"},
        {R"({"sections":[{"category":"Logic","layout":{"list":{}},"blockOrder":[],"isVisible":1,"order":1}]})",
         DecodingError::Kind::typeMismatch, "sections[0].isVisible"},
    };
    for (const auto& c : cases)
        testing::expectDecodingError<PaletteConfiguration>(c.text, c.kind, c.path);
}

TEST(PaletteConfiguration, SectionHashFollowsEquality)
{
    const PaletteSectionConfig base = section(BlockCategory::numbers, 1, {"A", "B"});
    // A copy with one member changed, so visibility is the only difference from base.
    PaletteSectionConfig hidden = base;
    hidden.isVisible = false;
    // The rows with joined names and an extra empty name target hashes that simply run the
    // characters together: {"A", "B"}, {"AB"} and {"A", "B", ""} would all feed in "AB". The
    // boundaries between names, or their count, must reach the hash as well.
    testing::expectHashFollowsEquality<PaletteSectionConfig>({
        {"base", base},
        {"base, made again", section(BlockCategory::numbers, 1, {"A", "B"})},
        {"another category", section(BlockCategory::constants, 1, {"A", "B"})},
        {"another order", section(BlockCategory::numbers, 2, {"A", "B"})},
        {"hidden", hidden},
        {"another layout", section(BlockCategory::numbers, 1, {"A", "B"}, true, PaletteSectionLayout::grid(2))},
        {"the names swapped", section(BlockCategory::numbers, 1, {"B", "A"})},
        {"the names joined", section(BlockCategory::numbers, 1, {"AB"})},
        {"an empty name more", section(BlockCategory::numbers, 1, {"A", "B", ""})},
        {"no names", section(BlockCategory::numbers, 1)},
    });
}

TEST(PaletteConfiguration, HashFollowsEquality)
{
    const PaletteSectionConfig numbers = section(BlockCategory::numbers, 1, {"Number"});
    const PaletteSectionConfig colors = section(BlockCategory::colors, 2);
    // The swapped pair needs a hash that depends on position. The repeated section rules out
    // combining by plain exclusive or, where two equal hashes cancel out and leave the same result
    // as no sections.
    testing::expectHashFollowsEquality<PaletteConfiguration>({
        {"no sections", {}},
        {"no sections, made again", PaletteConfiguration{std::vector<PaletteSectionConfig>{}}},
        {"numbers", {{numbers}}},
        {"numbers then colours", {{numbers, colors}}},
        {"numbers then colours, made again",
         {{section(BlockCategory::numbers, 1, {"Number"}), section(BlockCategory::colors, 2)}}},
        {"colours then numbers", {{colors, numbers}}},
        {"numbers twice", {{numbers, numbers}}},
    });
}

} // namespace
} // namespace quorvane
