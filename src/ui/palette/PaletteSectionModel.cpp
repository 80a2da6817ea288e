// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaletteSectionModel.h"

#include "ui/bridge/BlockDefinitionData.h"
#include "ui/bridge/ModelConversions.h"

#include <QVariantList>

#include <algorithm>

namespace quorvane {
namespace {

// Presents a palette as one row per section, each with its layout and blocks. rebuild derives
// sections_ from the configuration and definitions, data converts a row to Qt types through the
// helpers here, and the two block lookups search the same sections_, so their answers fit the rows
// currently shown.
QString layoutName(const PaletteSectionLayout& layout)
{
    switch (layout.kind()) {
    case PaletteSectionLayout::Kind::grid:
        return QStringLiteral("grid");
    case PaletteSectionLayout::Kind::horizontalScroll:
        return QStringLiteral("horizontalScroll");
    case PaletteSectionLayout::Kind::list:
        break;
    }
    return QStringLiteral("list");
}

// A grid of no or fewer columns still shows its blocks, in one column.
int gridColumns(const PaletteSectionLayout& layout)
{
    // Clamped while still 64 bits wide, so a huge number cannot wrap in the cast to int: no value
    // or 0 gives 1, 3 stays 3, and 5000 gives 1000.
    return int(std::clamp<std::int64_t>(layout.columns().value_or(1), 1, 1000));
}

QVariantList blockData(const std::vector<BlockDefinition>& blocks)
{
    QVariantList list;
    list.reserve(qsizetype(blocks.size()));
    for (const BlockDefinition& definition : blocks)
        list.append(QVariant::fromValue(BlockDefinitionData::from(definition)));
    return list;
}

// Matches on the block's name, not its id, and gives the first match, or -1 when there is none.
std::ptrdiff_t positionOf(const std::vector<BlockDefinition>& blocks, const std::string& name)
{
    const auto found = std::ranges::find(blocks, name, &BlockDefinition::name);
    return found == blocks.end() ? -1 : found - blocks.begin();
}

} // namespace

void PaletteSectionModel::rebuild()
{
    std::vector<PaletteConfiguration::SectionBlocks> sections =
        configuration().configurationOrDefault().sortedBlocks(blockDefinitions().definitions());
    // Skipped when nothing changed, because a reset makes attached views build their items again.
    if (sections == sections_)
        return;
    beginResetModel();
    // Replaced between the begin and end calls, as a model reset requires, so that views drop
    // their old indexes first.
    sections_ = std::move(sections);
    endResetModel();
}

int PaletteSectionModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(sections_.size());
}

QVariant PaletteSectionModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PaletteConfiguration::SectionBlocks& row = sections_[std::size_t(index.row())];
    switch (role) {
    case CategoryRole:
        return toQString(title(row.section.category));
    case LayoutRole:
        return layoutName(row.section.layout);
    case ColumnsRole:
        return gridColumns(row.section.layout);
    case BlocksRole:
        // The list is built anew on each read of this role, converting every block of the section.
        return blockData(row.blocks);
    default:
        return {};
    }
}

QHash<int, QByteArray> PaletteSectionModel::roleNames() const
{
    return {{CategoryRole, "category"}, {LayoutRole, "layout"}, {ColumnsRole, "columns"}, {BlocksRole, "blocks"}};
}

// Searches in row order, so a name found in several sections gives the first of them.
int PaletteSectionModel::sectionOfBlock(const QString& name) const
{
    const std::string key = name.toStdString();
    for (std::size_t row = 0; row < sections_.size(); ++row)
        if (positionOf(sections_[row].blocks, key) >= 0)
            return int(row);
    return -1;
}

// The position within the block's own section, not across the palette. With sections {A, B} and
// {C}, C is in section 1 at index 0.
int PaletteSectionModel::indexOfBlock(const QString& name) const
{
    const int row = sectionOfBlock(name);
    // The row is checked first, since -1 cast to an unsigned index would lie far outside
    // sections_.
    return row < 0 ? -1 : int(positionOf(sections_[std::size_t(row)].blocks, name.toStdString()));
}

} // namespace quorvane
