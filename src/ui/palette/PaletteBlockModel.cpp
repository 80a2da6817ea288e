// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaletteBlockModel.h"

#include "ui/bridge/BlockDefinitionData.h"
#include "ui/bridge/ModelConversions.h"

#include "plugins/DefaultBlocks.h"
#include "plugins/PluginRegistry.h"

#include <QtDebug>

#include <memory>
#include <optional>

namespace quorvane {
namespace {

// Derives the rows of a one-category palette from the definitions, the configuration, the selected
// title and the built-in switch. Each setter stores its value and calls rebuild, which settles on
// an Offer, takes the category titles from its configuration and lets blocksShown choose the
// blocks. The result lives in shown_, which the count and the row data are read from. A setter's
// own change signal comes after rebuild, so its handlers already see the new rows.
struct Offer {
    std::vector<BlockDefinition> definitions;
    PaletteConfiguration configuration;
};

// The built-in blocks through a registry of their own, as a palette that was
// given nothing shows them.
Offer builtInOffer(const PaletteConfigurationData& configuration)
{
    PluginRegistry registry;
    registry.registerBlockPlugin(std::make_unique<DefaultBlocks>());
    // The offer holds its own definitions and configuration, so it outlives the local registry. A
    // configuration that is set but has no sections is still used as it stands.
    return {registry.allBlockDefinitions(),
            configuration.isSet() ? configuration.configurationOrDefault()
                                  : PaletteConfiguration{registry.paletteSections()}};
}

std::vector<BlockDefinition> blocksShown(const Offer& offer, const QString& selected)
{
    if (selected.isEmpty())
        return offer.definitions;
    const std::optional<BlockCategory> category = blockCategoryFromTitle(selected.toStdString());
    if (!category) {
        qWarning().noquote() << "PaletteBlockModel: no block category titled" << ('"' + selected + '"');
        // An unknown title shows no blocks, unlike the empty title, which shows them all.
        return {};
    }
    return offer.configuration.orderedBlocks(*category, offer.definitions);
}

} // namespace

void PaletteBlockModel::setUseBuiltInBlocksWhenEmpty(bool use)
{
    if (use == useBuiltInBlocksWhenEmpty_)
        return;
    useBuiltInBlocksWhenEmpty_ = use;
    rebuild();
    emit useBuiltInBlocksWhenEmptyChanged();
}

void PaletteBlockModel::setSelectedCategory(const QString& category)
{
    if (category == selectedCategory_)
        return;
    selectedCategory_ = category;
    rebuild();
    emit selectedCategoryChanged();
}

void PaletteBlockModel::rebuild()
{
    // The built-in blocks need both the switch and an empty definition list; one given definition
    // is enough to turn them off.
    const Offer offer = useBuiltInBlocksWhenEmpty_ && blockDefinitions().count() == 0
        ? builtInOffer(configuration())
        : Offer{blockDefinitions().definitions(), configuration().configurationOrDefault()};

    QStringList categories;
    for (BlockCategory category : offer.configuration.visibleCategories())
        categories.append(toQString(title(category)));
    if (categories != categories_) {
        categories_ = categories;
        emit categoriesChanged();
    }

    // Chosen after categoriesChanged was emitted, so a selection that a handler changed in
    // response is the one used here.
    std::vector<BlockDefinition> shown = blocksShown(offer, selectedCategory_);
    if (shown == shown_)
        return;
    // Taken before shown_ is replaced. Going from five blocks to five others resets the model but
    // emits no countChanged.
    const int before = count();
    beginResetModel();
    shown_ = std::move(shown);
    endResetModel();
    if (count() != before)
        emit countChanged();
}

int PaletteBlockModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : count();
}

QVariant PaletteBlockModel::data(const QModelIndex& index, int role) const
{
    // Guards the subscript below: a row outside shown_ gives an empty value.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const BlockDefinition& definition = shown_[std::size_t(index.row())];
    switch (role) {
    case BlockIdRole:
        return toQString(definition.id());
    case NameRole:
        return toQString(definition.name());
    case DefinitionRole:
        return QVariant::fromValue(BlockDefinitionData::from(definition));
    default:
        return {};
    }
}

QHash<int, QByteArray> PaletteBlockModel::roleNames() const
{
    return {{BlockIdRole, "blockId"}, {NameRole, "name"}, {DefinitionRole, "definition"}};
}

} // namespace quorvane
