// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalogue/BlockDefinition.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quorvane {

// The block definitions a palette offers, in the order the owner gives them,
// handed through QML to the palette models as one opaque value: the views
// never take a definition apart, the models do.
class BlockDefinitionList {
    Q_GADGET
    QML_VALUE_TYPE(blockDefinitionList)
    Q_PROPERTY(int count READ count CONSTANT)

public:
    BlockDefinitionList() = default;
    explicit BlockDefinitionList(std::vector<BlockDefinition> definitions)
        : definitions_(std::move(definitions))
    {
    }

    const std::vector<BlockDefinition>& definitions() const noexcept { return definitions_; }
    int count() const noexcept { return int(definitions_.size()); }

    friend bool operator==(const BlockDefinitionList&, const BlockDefinitionList&) = default;

private:
    std::vector<BlockDefinition> definitions_;
};

} // namespace quorvane
