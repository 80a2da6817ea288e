// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeapReturnObject.h"

#include "HeapReturn.h"

namespace quorvane {

// Forwards the trim request unchanged; a null window is ignored further down.
void HeapReturnObject::afterFrames(QQuickWindow* window)
{
    HeapReturn::afterFrames(window);
}

} // namespace quorvane
