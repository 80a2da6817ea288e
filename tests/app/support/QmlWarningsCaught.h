// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QtMessageHandler>

namespace quorvane::testing {

// The warnings of the QML engine and its objects printed while this lives
// (one at a time); everything is still printed as usual.
class QmlWarningsCaught {
public:
    QmlWarningsCaught();
    ~QmlWarningsCaught();
    QmlWarningsCaught(const QmlWarningsCaught&) = delete;
    QmlWarningsCaught& operator=(const QmlWarningsCaught&) = delete;

    const QStringList& warnings() const noexcept { return warnings_; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QStringList warnings_;
    QtMessageHandler previous_;
};

} // namespace quorvane::testing
