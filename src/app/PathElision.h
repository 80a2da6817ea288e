// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// A file or folder path made to fit one line: what is cut is the middle of
// the folders, never the last name, so the player can still find the file
// the line tells of ("/home/…/Quorvane/player_progress.json.corrupt-…Z"
// keeps its whole name). Only a name wider than the line by itself is cut,
// in its middle.
class PathElision : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The path as drawn in that font within that width, in pixels: the path
    // itself when it fits.
    Q_INVOKABLE static QString elide(const QString& path, const QFont& font, qreal width);
};

} // namespace quorvane
