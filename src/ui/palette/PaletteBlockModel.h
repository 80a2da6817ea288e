// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PaletteListModel.h"

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quorvane {

// The blocks of one category of a palette, for the palettes that pick one
// category at a time: with a selected category, that category's blocks in
// its section's order; with none (the empty title), every offered block in
// the order given. One row per block, identified by the blockId role.
//
// With useBuiltInBlocksWhenEmpty, an empty definition list stands for the
// built-in blocks, and a missing configuration for their registry's
// sections. The model resets only when the blocks shown change.
class PaletteBlockModel : public PaletteListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool useBuiltInBlocksWhenEmpty READ useBuiltInBlocksWhenEmpty WRITE setUseBuiltInBlocksWhenEmpty NOTIFY
                   useBuiltInBlocksWhenEmptyChanged)
    // A category title, or empty for every block.
    Q_PROPERTY(QString selectedCategory READ selectedCategory WRITE setSelectedCategory NOTIFY selectedCategoryChanged)
    // The titles of the configuration's visible sections, in list order.
    Q_PROPERTY(QStringList categories READ categories NOTIFY categoriesChanged)
    // The first of categories, or empty: where a palette's selection starts.
    Q_PROPERTY(QString initialCategory READ initialCategory NOTIFY categoriesChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        BlockIdRole = Qt::UserRole + 1,
        NameRole,
        DefinitionRole, // blockDefinitionData
    };

    using PaletteListModel::PaletteListModel;

    bool useBuiltInBlocksWhenEmpty() const noexcept { return useBuiltInBlocksWhenEmpty_; }
    void setUseBuiltInBlocksWhenEmpty(bool use);
    const QString& selectedCategory() const noexcept { return selectedCategory_; }
    void setSelectedCategory(const QString& category);

    const QStringList& categories() const noexcept { return categories_; }
    QString initialCategory() const { return categories_.value(0); }
    int count() const noexcept { return int(shown_.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void useBuiltInBlocksWhenEmptyChanged();
    void selectedCategoryChanged();
    void categoriesChanged();
    void countChanged();

private:
    void rebuild() override;

    bool useBuiltInBlocksWhenEmpty_ = false;
    QString selectedCategory_;
    QStringList categories_;
    std::vector<BlockDefinition> shown_;
};

} // namespace quorvane
