// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

class BlockDefinition;

// One slot of a block face: the input socket drawn there, or nothing.
class BlockSlotData {
    Q_GADGET
    QML_VALUE_TYPE(blockSlotData)
    Q_PROPERTY(bool present MEMBER present CONSTANT)
    Q_PROPERTY(QString socketId MEMBER socketId CONSTANT)
    Q_PROPERTY(bool isBoolean MEMBER isBoolean CONSTANT)

public:
    bool present = false;
    QString socketId; // the socket's id in its definition, as upper-case text
    bool isBoolean = false; // a boolean socket gets the notched empty slot

    friend bool operator==(const BlockSlotData&, const BlockSlotData&) = default;
};

// What the block views read of a block definition, in the form QML takes:
// a copied value, so a face never holds on to the catalogue.
class BlockDefinitionData {
    Q_GADGET
    QML_VALUE_TYPE(blockDefinitionData)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QString shape MEMBER shape CONSTANT)
    Q_PROPERTY(QString layout MEMBER layout CONSTANT)
    Q_PROPERTY(BlockSlotData firstSlot MEMBER firstSlot CONSTANT)
    Q_PROPERTY(BlockSlotData secondSlot MEMBER secondSlot CONSTANT)
    Q_PROPERTY(bool takesValue MEMBER takesValue CONSTANT)

public:
    QString id;
    QString name;
    QString label; // shown verbatim: never looked up as a text key
    QColor color;
    QString shape; // "rounded", "puzzleLeft" or "pill"
    QString layout; // a BlockFaceLayout case name, e.g. "binaryLayout"
    BlockSlotData firstSlot; // top, left or only socket
    BlockSlotData secondSlot; // bottom or right socket
    bool takesValue = false; // a Number or Color block: a tap opens the value picker

    static BlockDefinitionData from(const BlockDefinition& definition);

    friend bool operator==(const BlockDefinitionData&, const BlockDefinitionData&) = default;
};

} // namespace quorvane
