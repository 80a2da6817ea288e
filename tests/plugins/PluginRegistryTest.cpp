// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/PluginRegistry.h"

#include "plugins/DefaultBlocks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quorvane {
namespace {

// Checks how the registry combines what its plugins offer: block definitions are strung together
// in registration order, while palette sections are merged so that the first one for a category
// wins and categories without one get a default. The fakes return just what they were constructed
// with, so each expected result can be read off the test case. Field and theme plugins are plain
// lists, which must not affect blocks or palette. This fake makes one definition per category it
// is given, and hands back its sections untouched.
class FakePlugin final : public BlockPlugin {
public:
    FakePlugin(std::vector<BlockCategory> definitionCategories,
               std::optional<std::vector<PaletteSectionConfig>> sections)
        : sections_(std::move(sections))
    {
        // A category given twice yields two definitions with the same name but different random
        // identifiers, which is how the tests show that several blocks in a category still lead to
        // one section.
        for (BlockCategory category : definitionCategories) {
            definitions_.emplace_back(Uuid::random(), std::string(title(category)) + " block", category,
                                      std::nullopt, BlockShape::rounded, std::vector<Socket>{}, std::nullopt,
                                      NodeType::number());
        }
    }

    std::vector<BlockDefinition> blockDefinitions() const override { return definitions_; }
    std::optional<std::vector<PaletteSectionConfig>> paletteSections() const override { return sections_; }

private:
    std::vector<BlockDefinition> definitions_;
    // No value means that the plugin offers no palette layout at all; the categories of its blocks
    // are then left for the registry to fill.
    std::optional<std::vector<PaletteSectionConfig>> sections_;
};

// Its name is its only trait, so the tests can tell instances apart and see their order in the
// list.
class NamedFieldPlugin final : public FieldPlugin {
public:
    explicit NamedFieldPlugin(std::string name)
        : name_(std::move(name))
    {
    }
    std::string fieldName() const override { return name_; }

private:
    std::string name_;
};

class NamedThemePlugin final : public ThemePlugin {
public:
    explicit NamedThemePlugin(std::string name)
        : name_(std::move(name))
    {
    }
    std::string themeName() const override { return name_; }

private:
    std::string name_;
};

// Reads the names through a pointer to a member function, so one helper serves both plugin kinds;
// the call still goes to the override in the fake.
template<class Plugin>
std::vector<std::string> namesOf(const std::vector<std::unique_ptr<Plugin>>& plugins,
                                 std::string (Plugin::*name)() const)
{
    std::vector<std::string> names;
    for (const auto& plugin : plugins)
        names.push_back(((*plugin).*name)());
    return names;
}

// Makes a section that cannot be mistaken for a default one: it is a list and hidden, where a
// default is a grid and visible. The firstBlock text tells apart two sections for the same
// category.
PaletteSectionConfig sectionFor(BlockCategory category, std::int64_t order, std::string firstBlock = "")
{
    std::vector<std::string> blockOrder;
    if (!firstBlock.empty())
        blockOrder.push_back(std::move(firstBlock));
    return PaletteSectionConfig{category, PaletteSectionLayout::list(), std::move(blockOrder), false, order};
}

// What the registry is expected to make up for a category that has blocks but no section: a
// visible two-column grid with order 1 and no block order.
PaletteSectionConfig defaultSectionFor(BlockCategory category)
{
    return PaletteSectionConfig{category, PaletteSectionLayout::grid(2), {}, true, 1};
}

TEST(PluginRegistry, MergesSectionsFirstComeFirstAndFillsUncoveredCategories)
{
    using C = BlockCategory;
    // Plugins are registered in the order in which they are listed, which decides who wins a
    // shared category.
    struct PluginSpec {
        std::vector<C> definitionCategories;
        std::optional<std::vector<PaletteSectionConfig>> sections;
    };
    struct Case {
        const char* name;
        std::vector<PluginSpec> plugins;
        std::vector<PaletteSectionConfig> expected;
    };
    // In the third case both plugins offer numbers: the first plugin's section, order 5, is kept,
    // the second's, order 9, is dropped, and its functions section is still appended. The result
    // stays in order of arrival, so 5 comes before 2; the order field plays no part in the merge.
    const Case cases[] = {
        {"no plugin", {}, {}},
        {"no sections: defaults in category order, not definition order",
         {{{C::numbers, C::colors, C::numbers}, std::nullopt}},
         {defaultSectionFor(C::colors), defaultSectionFor(C::numbers)}},
        {"the first plugin's section wins; the second's others still count",
         {{{C::numbers}, std::vector{sectionFor(C::numbers, 5, "first")}},
          {{C::numbers, C::functions}, std::vector{sectionFor(C::numbers, 9, "second"), sectionFor(C::functions, 2)}}},
         {sectionFor(C::numbers, 5, "first"), sectionFor(C::functions, 2)}},
        {"one plugin offering a category twice keeps the first",
         {{{C::operators}, std::vector{sectionFor(C::operators, 3, "a"), sectionFor(C::operators, 4, "b")}}},
         {sectionFor(C::operators, 3, "a")}},
        {"a section for an unused category stays, unsorted",
         {{{C::variables}, std::vector{sectionFor(C::constants, 8), sectionFor(C::variables, 1)}}},
         {sectionFor(C::constants, 8), sectionFor(C::variables, 1)}},
        {"uncovered categories follow the plugins' sections",
         {{{C::structures, C::colors}, std::vector{sectionFor(C::structures, 2)}}},
         {sectionFor(C::structures, 2), defaultSectionFor(C::colors)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new registry for each case, as sections are first come first served and earlier
        // plugins would win over later cases.
        PluginRegistry registry;
        for (const PluginSpec& plugin : c.plugins)
            registry.registerBlockPlugin(std::make_unique<FakePlugin>(plugin.definitionCategories, plugin.sections));
        // Vector equality makes the sequence count too, not just which sections are present.
        EXPECT_EQ(registry.paletteSections(), c.expected);
    }
}

TEST(PluginRegistry, ConcatenatesDefinitionsInRegistrationOrderWithoutMerging)
{
    PluginRegistry registry;
    EXPECT_TRUE(registry.allBlockDefinitions().empty());

    // Registered ahead of the built-in blocks so that its definition must come first, which a
    // result sorted by category or name would not ensure.
    registry.registerBlockPlugin(std::make_unique<FakePlugin>(std::vector{BlockCategory::colors}, std::nullopt));
    registry.registerBlockPlugin(std::make_unique<DefaultBlocks>());
    registry.registerBlockPlugin(std::make_unique<DefaultBlocks>());
    const auto definitions = registry.allBlockDefinitions();
    ASSERT_EQ(definitions.size(), 1U + 31U + 31U);
    EXPECT_EQ(definitions[0].name(), "Colors block");
    // Index 0 is the fake's block, so the first set fills 1 to 31 and the second 32 to 62: 1 is
    // compared with 32, and 31 with 62. The copies are equal, identifiers included, and still both
    // kept.
    for (std::size_t index = 1; index <= 31; ++index)
        EXPECT_EQ(definitions[index], definitions[index + 31]);
}

TEST(PluginRegistry, DefaultBlocksGiveTheirEightSectionsUnchanged)
{
    const auto builtIn = *DefaultBlocks().paletteSections();
    // The second registration offers only categories that are already covered, so it adds nothing;
    // the first also leaves no category uncovered, or a default would appear as an extra section.
    for (int registrations : {1, 2}) {
        SCOPED_TRACE(registrations);
        PluginRegistry registry;
        for (int i = 0; i < registrations; ++i)
            registry.registerBlockPlugin(std::make_unique<DefaultBlocks>());
        EXPECT_EQ(registry.paletteSections(), builtIn);
    }
}

TEST(PluginRegistry, KeepsFieldAndThemePluginsAsListedRepeatsIncluded)
{
    PluginRegistry registry;
    EXPECT_TRUE(registry.fieldPlugins().empty());
    EXPECT_TRUE(registry.themePlugins().empty());

    // The registry hands out the list itself, so callers add to it directly; the repeated "grid"
    // shows that names are not used as keys.
    registry.fieldPlugins().push_back(std::make_unique<NamedFieldPlugin>("grid"));
    registry.fieldPlugins().push_back(std::make_unique<NamedFieldPlugin>("sphere"));
    registry.fieldPlugins().push_back(std::make_unique<NamedFieldPlugin>("grid"));
    registry.themePlugins().push_back(std::make_unique<NamedThemePlugin>("night"));
    registry.themePlugins().push_back(std::make_unique<NamedThemePlugin>("night"));

    // A const view of the same registry: it sees later changes made through registry, but cannot
    // alter the lists.
    const PluginRegistry& reader = registry;
    EXPECT_EQ(namesOf(reader.fieldPlugins(), &FieldPlugin::fieldName),
              (std::vector<std::string>{"grid", "sphere", "grid"}));
    EXPECT_EQ(namesOf(reader.themePlugins(), &ThemePlugin::themeName), (std::vector<std::string>{"night", "night"}));
    // Neither list reaches the blocks or the palette.
    EXPECT_TRUE(reader.blockPlugins().empty());
    EXPECT_TRUE(reader.allBlockDefinitions().empty());
    EXPECT_TRUE(reader.paletteSections().empty());

    std::vector<std::unique_ptr<ThemePlugin>> replacement;
    replacement.push_back(std::make_unique<NamedThemePlugin>("day"));
    // Assigning to the returned reference swaps the whole list: both "night" plugins are destroyed
    // and ownership of "day" moves in.
    registry.themePlugins() = std::move(replacement);
    EXPECT_EQ(namesOf(reader.themePlugins(), &ThemePlugin::themeName), (std::vector<std::string>{"day"}));
    // Replacing the themes must leave the three field plugins alone, as the two lists are
    // separate.
    EXPECT_EQ(reader.fieldPlugins().size(), 3U);
}

} // namespace
} // namespace quorvane
