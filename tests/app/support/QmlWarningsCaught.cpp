// SPDX-License-Identifier: GPL-3.0-or-later
#include "QmlWarningsCaught.h"

namespace quorvane::testing {
namespace {

// Puts a message handler in front of the one installed before, keeps the warnings that come from
// QML and passes messages on. Qt calls a plain function with no object, so this pointer leads
// handle() to the living instance. The destructor restores the old handler before clearing it, as
// handle() passes nothing on without an instance.
QmlWarningsCaught* current = nullptr;

} // namespace

QmlWarningsCaught::QmlWarningsCaught()
    : previous_(qInstallMessageHandler(&QmlWarningsCaught::handle))
{
    current = this;
}

QmlWarningsCaught::~QmlWarningsCaught()
{
    qInstallMessageHandler(previous_);
    current = nullptr;
}

void QmlWarningsCaught::handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // A QML file's own line, a console warning or the engine's internals.
    const bool fromQml = message.contains(QLatin1String(".qml"), Qt::CaseInsensitive)
        || message.contains(QLatin1String("QQml")) || QLatin1String(context.category ? context.category : "") == "qml";
    // Debug and critical messages from QML are passed on but not kept.
    if (current && type == QtWarningMsg && fromQml)
        current->warnings_.append(message);
    if (current && current->previous_)
        current->previous_(type, context, message);
}

} // namespace quorvane::testing
