// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/palette/BlockDefinitionList.h"
#include "ui/palette/PaletteConfigurationData.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace quorvane::testing {

// Palettes made of the built-in blocks, for the palette tests in C++ and, as
// the singleton PaletteFixture of Quorvane.Testing, in QML.
class PaletteFixture : public QObject {
    Q_OBJECT

public:
    // Call once, before a scene that imports Quorvane.Testing is created.
    void registerAsSingleton();

    // Every built-in block, in the registry's order.
    Q_INVOKABLE static quorvane::BlockDefinitionList builtInBlocks();
    // The built-in blocks with those names, in the order named; an unknown
    // name stops the test program.
    Q_INVOKABLE static quorvane::BlockDefinitionList blocksNamed(const QStringList& names);
    // The registry's sections for the built-in blocks.
    Q_INVOKABLE static quorvane::PaletteConfigurationData builtInConfiguration();
    // Sections from maps with the keys "category" (a title), and optionally
    // "layout" ("grid", the default, "list" or "horizontalScroll"),
    // "columns" (2), "order" (0), "visible" (true) and "blockOrder" ([]).
    Q_INVOKABLE static quorvane::PaletteConfigurationData configuration(const QVariantList& sections);
    // No configuration at all, as a host that passes none.
    Q_INVOKABLE static quorvane::PaletteConfigurationData noConfiguration() { return {}; }
    // The identifier text of the built-in block with that name.
    Q_INVOKABLE static QString definitionId(const QString& name);
    // The names of the blocks, in order.
    Q_INVOKABLE static QStringList names(const quorvane::BlockDefinitionList& blocks);
};

} // namespace quorvane::testing
