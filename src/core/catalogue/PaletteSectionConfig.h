// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"
#include "core/catalogue/BlockCategory.h"
#include "core/catalogue/PaletteSectionLayout.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quorvane {

// One section of the block palette; its category is its identity.
struct PaletteSectionConfig {
    BlockCategory category = BlockCategory::numbers;
    PaletteSectionLayout layout = PaletteSectionLayout::defaultLayout();
    // Block names (BlockDefinition::name) in the order the section shows them.
    std::vector<std::string> blockOrder;
    bool isVisible = true;
    // The section's place among the sections; smaller comes first.
    std::int64_t order = 0;

    friend bool operator==(const PaletteSectionConfig&, const PaletteSectionConfig&) = default;
};

// Every key ("category", "layout", "blockOrder", "isVisible", "order") required.
PaletteSectionConfig decodeJson(const JsonReader& json, JsonTag<PaletteSectionConfig>);
Json encodeJson(const PaletteSectionConfig& section);

} // namespace quorvane

// Over all five fields, like equality.
template<>
struct std::hash<quorvane::PaletteSectionConfig> {
    std::size_t operator()(const quorvane::PaletteSectionConfig& section) const noexcept;
};
