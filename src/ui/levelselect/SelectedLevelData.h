// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/bridge/PictureGrid.h"
#include "ui/levelselect/Levels.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// A level chosen on the level-select screen, as a QML value: the screen
// hands it to its owner, which hands it on to the navigation; the navigation
// gives the level being played and the level to continue in the same form.
// A default value is no level (isValid false).
class SelectedLevelData {
    Q_GADGET
    QML_VALUE_TYPE(selectedLevel)
    Q_PROPERTY(bool isValid READ isValid CONSTANT)
    Q_PROPERTY(int chapter READ chapter CONSTANT)
    Q_PROPERTY(int levelOrder READ levelOrder CONSTANT)
    Q_PROPERTY(QString levelID READ levelID CONSTANT)
    Q_PROPERTY(QString levelName READ levelName CONSTANT)
    Q_PROPERTY(quorvane::PictureGrid imageData READ imageData CONSTANT)
    Q_PROPERTY(bool is3D READ is3D CONSTANT)

public:
    SelectedLevelData() = default;
    explicit SelectedLevelData(Levels::SelectedLevel level);

    const Levels::SelectedLevel& level() const noexcept { return level_; }

    bool isValid() const noexcept { return isValid_; }
    int chapter() const { return int(level_.chapter); }
    int levelOrder() const { return int(level_.levelOrder); }
    QString levelID() const { return QString::fromStdString(level_.levelID); }
    QString levelName() const { return QString::fromStdString(level_.levelName); }
    PictureGrid imageData() const { return imageData_; }
    bool is3D() const noexcept { return level_.is3D; }

    friend bool operator==(const SelectedLevelData& a, const SelectedLevelData& b)
    {
        return a.isValid_ == b.isValid_ && a.level_ == b.level_;
    }

private:
    Levels::SelectedLevel level_;
    PictureGrid imageData_;
    bool isValid_ = false;
};

} // namespace quorvane
