// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"
#include "core/catalogue/BlockCategory.h"
#include "core/catalogue/BlockDefinition.h"
#include "core/catalogue/PaletteSectionConfig.h"
#include "core/catalogue/PaletteSectionLayout.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace quorvane {

// The palette's sections: which categories it shows, in which order, and how
// each orders and lays out its blocks. A default-constructed configuration
// has no sections, which is what the editor holds until the registry's
// sections are installed. Every query is pure.
struct PaletteConfiguration {
    struct SectionBlocks {
        PaletteSectionConfig section;
        std::vector<BlockDefinition> blocks;

        friend bool operator==(const SectionBlocks&, const SectionBlocks&) = default;
    };

    std::vector<PaletteSectionConfig> sections;

    // The category of every visible section in list order (not by `order`);
    // a category with two visible sections is listed twice.
    std::vector<BlockCategory> visibleCategories() const;

    // The definitions of category in input order, sorted by the block order
    // of the category's first visible section when it has one. Listed names
    // come by their first position, unlisted ones after them by name bytes;
    // the sort is stable.
    std::vector<BlockDefinition> orderedBlocks(BlockCategory category,
                                               const std::vector<BlockDefinition>& definitions) const;

    // Each visible section, by ascending `order` (ties keep list order), with
    // its definitions sorted as orderedBlocks does; sections that receive no
    // definition are left out.
    std::vector<SectionBlocks> sortedBlocks(const std::vector<BlockDefinition>& definitions) const;

    // The layout of the first section of category, visible or not; a
    // two-column grid when there is none.
    PaletteSectionLayout sectionLayout(BlockCategory category) const;

    // Same length and pairwise equal sections, in order.
    static bool sectionsEqual(const std::vector<PaletteSectionConfig>& a, const std::vector<PaletteSectionConfig>& b);

    friend bool operator==(const PaletteConfiguration& a, const PaletteConfiguration& b)
    {
        return sectionsEqual(a.sections, b.sections);
    }
};

// {"sections": [...]}, the key required.
PaletteConfiguration decodeJson(const JsonReader& json, JsonTag<PaletteConfiguration>);
Json encodeJson(const PaletteConfiguration& configuration);

} // namespace quorvane

// The sections in order, like equality.
template<>
struct std::hash<quorvane::PaletteConfiguration> {
    std::size_t operator()(const quorvane::PaletteConfiguration& configuration) const noexcept;
};
