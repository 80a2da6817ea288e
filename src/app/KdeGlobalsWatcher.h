// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/motion/MotionSetting.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>

namespace quorvane {

// KDE's animation speed as its kdeglobals files say it: the player's own
// (in XDG_CONFIG_HOME) before the system's (XDG_CONFIG_DIRS). Read when made
// and again whenever one of the files, or the player's configuration folder,
// changes: KDE replaces the file by renaming a new one over it, and the
// player's file may appear or go away while the game runs.
class KdeGlobalsWatcher : public QObject {
    Q_OBJECT

public:
    explicit KdeGlobalsWatcher(QObject* parent = nullptr);

    MotionSetting animationSetting() const noexcept { return setting_; }

signals:
    // After animationSetting() changed.
    void changed();

private:
    void reread();
    void watchWhatExists();

    QStringList folders_;
    QFileSystemWatcher watcher_;
    MotionSetting setting_ = MotionSetting::Unsaid;
};

} // namespace quorvane
