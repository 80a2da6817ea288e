// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaletteFixture.h"

#include "ui/bridge/ModelConversions.h"

#include "plugins/DefaultBlocks.h"
#include "plugins/PluginRegistry.h"

#include <QQmlEngine>
#include <QVariantMap>
#include <QtGlobal>

#include <memory>

namespace quorvane::testing {
namespace {

// Builds palettes for the tests out of the real built-in blocks, so that tests name blocks and
// categories by their visible names. Functions that need blocks or sections take them from
// builtInRegistry(), which fills a new registry on each call, so no test can disturb another
// through it. An unknown block or category name ends the program through qFatal(), so a typo
// cannot pass as a smaller palette.
PluginRegistry builtInRegistry()
{
    PluginRegistry registry;
    registry.registerBlockPlugin(std::make_unique<DefaultBlocks>());
    return registry;
}

// Any layout text other than the two tested here, a misspelt one included, gives a grid. "columns"
// is read only for a grid: a map with just {"columns": 3} gives grid(3).
PaletteSectionLayout layoutFrom(const QVariantMap& section)
{
    const QString layout = section.value("layout", "grid").toString();
    if (layout == "list")
        return PaletteSectionLayout::list();
    if (layout == "horizontalScroll")
        return PaletteSectionLayout::horizontalScroll();
    return PaletteSectionLayout::grid(section.value("columns", 2).toInt());
}

} // namespace

void PaletteFixture::registerAsSingleton()
{
    // QML is handed this very object, not a copy, so it has to outlive the engines that use it.
    qmlRegisterSingletonInstance("Quorvane.Testing", 1, 0, "PaletteFixture", this);
}

BlockDefinitionList PaletteFixture::builtInBlocks()
{
    return BlockDefinitionList(builtInRegistry().allBlockDefinitions());
}

BlockDefinitionList PaletteFixture::blocksNamed(const QStringList& names)
{
    const std::vector<BlockDefinition> all = builtInRegistry().allBlockDefinitions();
    std::vector<BlockDefinition> chosen;
    for (const QString& name : names) {
        // Compares whole names exactly, letter case included.
        const auto found = std::ranges::find(all, name.toStdString(), &BlockDefinition::name);
        if (found == all.end())
            qFatal("PaletteFixture: no built-in block named %s", qPrintable(name));
        // Each name adds its own copy, so a name given twice gives the block twice, and an empty
        // list of names gives an empty palette.
        chosen.push_back(*found);
    }
    return BlockDefinitionList(std::move(chosen));
}

PaletteConfigurationData PaletteFixture::builtInConfiguration()
{
    return PaletteConfigurationData(PaletteConfiguration{builtInRegistry().paletteSections()});
}

PaletteConfigurationData PaletteFixture::configuration(const QVariantList& sections)
{
    PaletteConfiguration configuration;
    for (const QVariant& entry : sections) {
        const QVariantMap section = entry.toMap();
        const QString title = section.value("category").toString();
        const std::optional<BlockCategory> category = blockCategoryFromTitle(title.toStdString());
        if (!category)
            qFatal("PaletteFixture: no block category titled %s", qPrintable(title));
        // Without the key "blockOrder" the list is empty. Its names are not checked against the
        // built-in blocks, unlike those passed to blocksNamed().
        std::vector<std::string> blockOrder;
        for (const QString& name : section.value("blockOrder").toStringList())
            blockOrder.push_back(name.toStdString());
        configuration.sections.push_back({*category, layoutFrom(section), std::move(blockOrder),
                                          section.value("visible", true).toBool(),
                                          section.value("order", 0).toLongLong()});
    }
    return PaletteConfigurationData(std::move(configuration));
}

QString PaletteFixture::definitionId(const QString& name)
{
    // front() always has an element, as blocksNamed() returns one block for the one name or stops
    // the program. The temporary list lives until the end of the statement, by which time the text
    // has been made.
    return toQString(blocksNamed({name}).definitions().front().id());
}

QStringList PaletteFixture::names(const BlockDefinitionList& blocks)
{
    QStringList names;
    for (const BlockDefinition& definition : blocks.definitions())
        names.append(toQString(definition.name()));
    return names;
}

} // namespace quorvane::testing
