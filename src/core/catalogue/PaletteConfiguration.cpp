// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalogue/PaletteConfiguration.h"

#include "core/Hashing.h"
#include "core/JsonReader.h"
#include "core/JsonWriter.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace quorvane {
namespace {

// A name's position in the block order; unlisted names sort after all listed ones.
std::int64_t blockOrderKey(const std::vector<std::string>& blockOrder, const std::string& name)
{
    // The search stops at the first match, so a repeated name counts by its earliest place: in
    // {"Add", "Number", "Add"}, "Add" gets 0 and "Number" gets 1.
    const auto found = std::find(blockOrder.begin(), blockOrder.end(), name);
    if (found == blockOrder.end())
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(found - blockOrder.begin());
}

std::vector<BlockDefinition> definitionsOf(BlockCategory category, const std::vector<BlockDefinition>& definitions)
{
    std::vector<BlockDefinition> result;
    std::copy_if(definitions.begin(), definitions.end(), std::back_inserter(result),
                 [category](const BlockDefinition& definition) { return definition.category() == category; });
    return result;
}

// Stable, so definitions that compare equal (the same name twice) keep their
// input order. std::string compares bytes as unsigned, which for UTF-8 is the
// order of the Unicode scalar values.
void sortByBlockOrder(std::vector<BlockDefinition>& blocks, const std::vector<std::string>& blockOrder)
{
    // Without this exit an empty order would give every block the same key, and the name
    // comparison would then sort the blocks by name instead of leaving them in input order.
    if (blockOrder.empty())
        return;
    std::stable_sort(blocks.begin(), blocks.end(), [&](const BlockDefinition& a, const BlockDefinition& b) {
        const std::int64_t keyA = blockOrderKey(blockOrder, a.name());
        const std::int64_t keyB = blockOrderKey(blockOrder, b.name());
        // With the order {"Number", "Add"}, the blocks Zeta, Add, Beta, Number get the keys max,
        // 1, max, 0 and come out as Number, Add, Beta, Zeta. Equal keys mean either the same
        // listed name or two unlisted ones, so the name comparison below only arranges unlisted
        // blocks.
        if (keyA != keyB)
            return keyA < keyB;
        return a.name() < b.name();
    });
}

} // namespace

std::vector<BlockCategory> PaletteConfiguration::visibleCategories() const
{
    std::vector<BlockCategory> result;
    for (const auto& section : sections) {
        if (section.isVisible)
            result.push_back(section.category);
    }
    return result;
}

std::vector<BlockDefinition> PaletteConfiguration::orderedBlocks(BlockCategory category,
                                                                 const std::vector<BlockDefinition>& definitions) const
{
    std::vector<BlockDefinition> blocks = definitionsOf(category, definitions);
    // Hidden sections are passed over, so a later visible section of the same category can supply
    // the order. With no visible section the blocks are still returned, in input order.
    const auto section = std::find_if(sections.begin(), sections.end(), [category](const auto& candidate) {
        return candidate.category == category && candidate.isVisible;
    });
    if (section != sections.end())
        sortByBlockOrder(blocks, section->blockOrder);
    return blocks;
}

std::vector<PaletteConfiguration::SectionBlocks>
PaletteConfiguration::sortedBlocks(const std::vector<BlockDefinition>& definitions) const
{
    // Sorting a copy leaves the configuration unchanged and lets the loop below move sections out
    // of it.
    std::vector<PaletteSectionConfig> byOrder = sections;
    std::stable_sort(byOrder.begin(), byOrder.end(),
                     [](const auto& a, const auto& b) { return a.order < b.order; });

    std::vector<SectionBlocks> result;
    for (auto& section : byOrder) {
        if (!section.isVisible)
            continue;
        // Each section filters the full list afresh, so two visible sections of one category both
        // receive all its blocks, each sorted by its own block order.
        std::vector<BlockDefinition> blocks = definitionsOf(section.category, definitions);
        if (blocks.empty())
            continue;
        sortByBlockOrder(blocks, section.blockOrder);
        // The section is moved only after its visibility, category and block order have been read;
        // moved earlier, it could leave an emptied order to sort by.
        result.push_back({std::move(section), std::move(blocks)});
    }
    return result;
}

PaletteSectionLayout PaletteConfiguration::sectionLayout(BlockCategory category) const
{
    // Visibility is not tested here, unlike in orderedBlocks: if a category has a hidden section
    // followed by a visible one, the layout comes from the hidden one and the block order from the
    // visible one.
    for (const auto& section : sections) {
        if (section.category == category)
            return section.layout;
    }
    return PaletteSectionLayout::defaultLayout();
}

bool PaletteConfiguration::sectionsEqual(const std::vector<PaletteSectionConfig>& a,
                                         const std::vector<PaletteSectionConfig>& b)
{
    return a == b;
}

PaletteConfiguration decodeJson(const JsonReader& json, JsonTag<PaletteConfiguration>)
{
    return PaletteConfiguration{.sections = json.required<std::vector<PaletteSectionConfig>>("sections")};
}

Json encodeJson(const PaletteConfiguration& configuration)
{
    return JsonObjectWriter().write("sections", configuration.sections).take();
}

} // namespace quorvane

std::size_t std::hash<quorvane::PaletteConfiguration>::operator()(const quorvane::PaletteConfiguration& configuration) const noexcept
{
    // The count seeds the hash, so a configuration without sections hashes like the number 0.
    std::size_t seed = std::hash<std::size_t>{}(configuration.sections.size());
    for (const quorvane::PaletteSectionConfig& section : configuration.sections)
        quorvane::hashCombine(seed, std::hash<quorvane::PaletteSectionConfig>{}(section));
    return seed;
}
