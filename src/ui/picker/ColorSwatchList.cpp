// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picker/ColorSwatchList.h"

#include "ui/bridge/ModelConversions.h"

#include <QVariantMap>

namespace quorvane {

// Builds the list afresh on each call by walking allBasicColors, so the swatch order is that
// array's order and no state is kept here.
QVariantList ColorSwatchList::swatches()
{
    QVariantList result;
    for (const BasicColor color : allBasicColors)
        result.append(QVariantMap{{QStringLiteral("name"), toQString(rawValue(color))},
                                  {QStringLiteral("color"), toQColor(color)}});
    return result;
}

} // namespace quorvane
