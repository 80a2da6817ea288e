// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/motion/DesktopMotionSettings.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>

class QDBusMessage;
class QDBusVariant;

namespace quorvane {

// What the desktop's settings portal (org.freedesktop.portal.Settings on the
// session bus) says about motion: read once when made, waiting a moment for
// the answer so the first screen already follows it; read again when a
// portal comes onto the bus later; and followed through its SettingChanged
// signal. Without a bus or a portal every key stays unsaid.
class PortalMotionSettings : public QObject {
    Q_OBJECT

public:
    explicit PortalMotionSettings(QDBusConnection bus, QObject* parent = nullptr);

    // Only the portal's keys are filled in.
    const DesktopMotionSettings& settings() const noexcept { return settings_; }

signals:
    // After settings() changed.
    void changed();

private slots:
    void settingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    void readAllAsync();
    void takeAll(const QDBusMessage& reply);
    void replace(const DesktopMotionSettings& settings);

    QDBusConnection bus_;
    QDBusServiceWatcher portalWatcher_;
    DesktopMotionSettings settings_;
};

} // namespace quorvane
