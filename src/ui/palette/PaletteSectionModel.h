// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PaletteListModel.h"

#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quorvane {

// The sections of the palette sidebar, one row each: the configuration's
// visible sections in ascending order (ties keep their configuration order),
// each with the offered definitions of its category in display order. A
// section that receives no definition has no row.
//
// The rows are derived again whenever an input changes, and the model resets
// only when the derived sections differ, so a host that hands the same
// palette again keeps the list (and its scroll position) as it is.
class PaletteSectionModel : public PaletteListModel {
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role {
        CategoryRole = Qt::UserRole + 1, // the category's title, e.g. "Logic"
        LayoutRole,                      // "grid", "horizontalScroll" or "list"
        ColumnsRole,                     // a grid's column count, at least 1; 1 for the other layouts
        BlocksRole,                      // list of blockDefinitionData, in display order
    };

    using PaletteListModel::PaletteListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row of the section showing the block with that name, and the
    // block's place within the section; -1 when no section shows it.
    Q_INVOKABLE int sectionOfBlock(const QString& name) const;
    Q_INVOKABLE int indexOfBlock(const QString& name) const;

private:
    void rebuild() override;

    std::vector<PaletteConfiguration::SectionBlocks> sections_;
};

} // namespace quorvane
