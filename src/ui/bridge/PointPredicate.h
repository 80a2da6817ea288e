// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Geometry.h"

#include <QJSValue>

class QObject;

namespace quorvane {

// Asks a QML function of a canvas point (a trash or palette test) on behalf
// of `owner`, whose engine runs it. Not a function, or no engine: false. A
// test that throws prints "<name> - the test failed: ..." and counts as false.
bool askPointPredicate(const QObject& owner, const QJSValue& test, Point point, const char* name);

} // namespace quorvane
