// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/PluginRegistry.h"

#include <set>
#include <utility>

namespace quorvane {

// Keeps block plugins in registration order and asks them again on each query, so the results
// reflect what is registered at that moment. A plugin must not be null, because the queries
// dereference it unchecked.
void PluginRegistry::registerBlockPlugin(std::unique_ptr<BlockPlugin> plugin)
{
    blockPlugins_.push_back(std::move(plugin));
}

std::vector<BlockDefinition> PluginRegistry::allBlockDefinitions() const
{
    std::vector<BlockDefinition> definitions;
    for (const auto& plugin : blockPlugins_) {
        auto contributed = plugin->blockDefinitions();
        definitions.insert(definitions.end(), std::make_move_iterator(contributed.begin()),
                           std::make_move_iterator(contributed.end()));
    }
    return definitions;
}

std::vector<PaletteSectionConfig> PluginRegistry::paletteSections() const
{
    std::vector<PaletteSectionConfig> sections;
    std::set<BlockCategory> covered;
    for (const auto& plugin : blockPlugins_) {
        const auto offered = plugin->paletteSections();
        if (!offered)
            continue;
        for (const PaletteSectionConfig& section : *offered) {
            // insert reports true just for a category not seen before, so a later section for it
            // is dropped whole, even one from the same plugin; block orders are not combined.
            if (covered.insert(section.category).second)
                sections.push_back(section);
        }
    }

    std::set<BlockCategory> used;
    for (const BlockDefinition& definition : allBlockDefinitions())
        used.insert(definition.category());

    // Walking the fixed category list keeps the added sections in category order, whatever order
    // the definitions came in.
    for (BlockCategory category : allBlockCategories) {
        if (used.contains(category) && !covered.contains(category))
            sections.push_back(PaletteSectionConfig{category, PaletteSectionLayout::defaultLayout(), {}, true, 1});
    }
    return sections;
}

} // namespace quorvane
