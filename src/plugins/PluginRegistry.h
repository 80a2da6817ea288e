// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalogue/BlockDefinition.h"
#include "core/catalogue/PaletteSectionConfig.h"
#include "plugins/BlockPlugin.h"
#include "plugins/FieldPlugin.h"
#include "plugins/ThemePlugin.h"

#include <memory>
#include <vector>

namespace quorvane {

// Collects block plugins and merges what they offer. The application builds
// one while it sets up the editor, hands its definitions and sections on,
// and lets it go.
class PluginRegistry {
public:
    // Appends the plugin; registering two equal plugins lists both.
    void registerBlockPlugin(std::unique_ptr<BlockPlugin> plugin);

    const std::vector<std::unique_ptr<BlockPlugin>>& blockPlugins() const noexcept { return blockPlugins_; }

    // Field and theme plugins are kept in the order they are listed, repeats
    // included; the registry neither checks nor merges them. They are changed
    // in place: appended to, replaced, reordered.
    const std::vector<std::unique_ptr<FieldPlugin>>& fieldPlugins() const noexcept { return fieldPlugins_; }
    std::vector<std::unique_ptr<FieldPlugin>>& fieldPlugins() noexcept { return fieldPlugins_; }
    const std::vector<std::unique_ptr<ThemePlugin>>& themePlugins() const noexcept { return themePlugins_; }
    std::vector<std::unique_ptr<ThemePlugin>>& themePlugins() noexcept { return themePlugins_; }

    // Every plugin's definitions, plugins in registration order; nothing is
    // merged, so repeated identifiers or names all stay.
    std::vector<BlockDefinition> allBlockDefinitions() const;

    // The plugins' sections, the first one offered for a category winning,
    // then a default section (two-column grid, empty block order, visible,
    // order 1) for each category in use that none covers, in category order.
    // Neither sorted nor filtered.
    std::vector<PaletteSectionConfig> paletteSections() const;

private:
    std::vector<std::unique_ptr<BlockPlugin>> blockPlugins_;
    std::vector<std::unique_ptr<FieldPlugin>> fieldPlugins_;
    std::vector<std::unique_ptr<ThemePlugin>> themePlugins_;
};

} // namespace quorvane
