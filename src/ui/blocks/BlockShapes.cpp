// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/blocks/BlockShapes.h"

#include "ui/blocks/BooleanSlotPath.h"

namespace quorvane {

// Chains the two halves of BooleanSlotPath: the geometry as drawing steps from the origin, then
// those steps as SVG text.
QString BlockShapes::booleanSlotPath(double width, double height, double cornerRadius, double notchRadius)
{
    const auto steps = BooleanSlotPath::steps(Rect(0, 0, width, height), cornerRadius, notchRadius);
    return QString::fromStdString(BooleanSlotPath::svgPathData(steps));
}

} // namespace quorvane
