// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace quorvane::testing {

// Points every QSettings of the process at a fresh temporary folder, so tests
// never read or write the real user's preferences.
class TemporarySettings {
public:
    TemporarySettings()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("QuorvaneTests"));
        QCoreApplication::setApplicationName(QStringLiteral("QuorvaneTests"));
        for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, folder_.filePath(QStringLiteral("user")));
            QSettings::setPath(format, QSettings::SystemScope, folder_.filePath(QStringLiteral("system")));
        }
    }

    bool isValid() const { return folder_.isValid(); }

    // Forgets everything written so far.
    static void clear() { QSettings().clear(); }

private:
    QTemporaryDir folder_;
};

} // namespace quorvane::testing
