// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BlockDefinitionList.h"
#include "PaletteConfigurationData.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// What every palette list derives its rows from: the offered definitions and
// the palette configuration. A write of an equal value changes nothing;
// any other write derives the rows again (rebuild) before it is announced.
class PaletteListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(quorvane::BlockDefinitionList blockDefinitions READ blockDefinitions WRITE setBlockDefinitions NOTIFY
                   blockDefinitionsChanged)
    Q_PROPERTY(quorvane::PaletteConfigurationData configuration READ configuration WRITE setConfiguration NOTIFY
                   configurationChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    const BlockDefinitionList& blockDefinitions() const noexcept { return blockDefinitions_; }
    void setBlockDefinitions(const BlockDefinitionList& definitions);
    const PaletteConfigurationData& configuration() const noexcept { return configuration_; }
    void setConfiguration(const PaletteConfigurationData& configuration);

signals:
    void blockDefinitionsChanged();
    void configurationChanged();

protected:
    // Brings the rows in line with the inputs, resetting only on a change.
    virtual void rebuild() = 0;

private:
    BlockDefinitionList blockDefinitions_;
    PaletteConfigurationData configuration_;
};

} // namespace quorvane
