// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "KdeGlobalsWatcher.h"
#include "PortalMotionSettings.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// The desktop's wish for less motion, for every view that animates: what
// the settings portal says (GNOME's enable-animations, KDE's animation
// speed, the standard reduced-motion key) and KDE's own kdeglobals files,
// followed while the game runs. Where the desktop says nothing, motion
// stays on.
class DesktopMotionPreference : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The game reads the desktop's preference at start.")
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)

public:
    // Reads the portal on the session bus.
    explicit DesktopMotionPreference(QObject* parent = nullptr);
    DesktopMotionPreference(QDBusConnection bus, QObject* parent);

    bool reduceMotion() const noexcept { return reduceMotion_; }

signals:
    void reduceMotionChanged();

private:
    void update();

    PortalMotionSettings portal_;
    KdeGlobalsWatcher kdeGlobals_;
    bool reduceMotion_ = false;
};

} // namespace quorvane
