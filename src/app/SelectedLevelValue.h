// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#pragma push_macro("emit")
#undef emit
#include "ui/levelselect/Levels.h"
#pragma pop_macro("emit")
#include "ui/bridge/PictureGrid.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// A level as level selection hands it on, for QML: made by the navigation
// (makeSelectedLevel) and handed back to selectLevel. A default value is no
// level (isValid false).
class SelectedLevelValue {
    Q_GADGET
    QML_VALUE_TYPE(selectedLevel)
    Q_PROPERTY(bool isValid READ isValid CONSTANT)
    Q_PROPERTY(int chapter READ chapter CONSTANT)
    Q_PROPERTY(int levelOrder READ levelOrder CONSTANT)
    Q_PROPERTY(QString levelID READ levelID CONSTANT)
    Q_PROPERTY(QString levelName READ levelName CONSTANT)
    Q_PROPERTY(bool is3D READ is3D CONSTANT)
    Q_PROPERTY(quorvane::PictureGrid imageData READ imageData CONSTANT)

public:
    SelectedLevelValue() = default;
    // Whatever level is given counts as valid, even one with an empty levelID; its contents are
    // not checked.
    explicit SelectedLevelValue(Levels::SelectedLevel level)
        : level_(std::move(level))
        , isValid_(true)
    {
    }

    // The reference lives only as long as this value, so copy the level when the value is a
    // temporary.
    const Levels::SelectedLevel& level() const noexcept { return level_; }
    bool isValid() const noexcept { return isValid_; }
    int chapter() const { return int(level_.chapter); }
    int levelOrder() const { return int(level_.levelOrder); }
    QString levelID() const { return QString::fromStdString(level_.levelID); }
    QString levelName() const { return QString::fromStdString(level_.levelName); }
    bool is3D() const { return level_.is3D; }
    // Each read builds a new PictureGrid from the level's data.
    PictureGrid imageData() const { return PictureGrid(level_.imageData); }

    // Compares the level and the flag, so a default value differs from one built from an empty
    // SelectedLevel.
    friend bool operator==(const SelectedLevelValue&, const SelectedLevelValue&) = default;

private:
    Levels::SelectedLevel level_;
    // Set only by the constructor that takes a level. The accessors do not check it, so callers
    // look at isValid before they use the rest.
    bool isValid_ = false;
};

} // namespace quorvane
