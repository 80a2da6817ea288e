// SPDX-License-Identifier: GPL-3.0-or-later
#include "PointPredicate.h"

#include "ModelConversions.h"

#include <QJSEngine>
#include <QtDebug>

namespace quorvane {

// Calls a QML function with a canvas point, handed over as a QPointF script value of the owner's
// engine, and converts the answer by JavaScript's rules, so undefined or 0 counts as false.
bool askPointPredicate(const QObject& owner, const QJSValue& test, Point point, const char* name)
{
    if (!test.isCallable())
        return false;
    QJSEngine* engine = qjsEngine(&owner);
    if (!engine)
        return false;
    const QJSValue answer = QJSValue(test).call({engine->toScriptValue(toQPointF(point))});
    if (answer.isError()) {
        qWarning().nospace() << name << " - the test failed: " << answer.toString();
        return false;
    }
    return answer.toBool();
}

} // namespace quorvane
