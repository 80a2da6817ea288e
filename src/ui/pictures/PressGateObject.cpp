// SPDX-License-Identifier: GPL-3.0-or-later
#include "PressGateObject.h"

#include "WindowPressGate.h"

namespace quorvane {

// Asks the given window's own gate to await presentation; null does nothing.
void PressGateObject::awaitPresentation(QQuickWindow* window)
{
    if (window)
        WindowPressGate::of(*window).awaitPresentation();
}

} // namespace quorvane
