// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalogue/BlockDefinition.h"
#include "core/catalogue/PaletteSectionConfig.h"

#include <optional>
#include <vector>

namespace quorvane {

// A source of block definitions, and optionally of the palette sections that
// arrange them.
class BlockPlugin {
public:
    virtual ~BlockPlugin() = default;

    // Every definition the plugin contributes, in the plugin's own order.
    virtual std::vector<BlockDefinition> blockDefinitions() const = 0;
    // Nothing when the plugin leaves the palette layout to others.
    virtual std::optional<std::vector<PaletteSectionConfig>> paletteSections() const = 0;
};

} // namespace quorvane
