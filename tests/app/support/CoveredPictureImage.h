// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GameWindowRun.h"

#include <QImage>
#include <QString>

namespace quorvane::testing {

// The picture a covered screen is drawn as (the CoveredPicture of that
// object name), once it hides that screen and the window has drawn what
// changed beneath: the screen as a player would find it on closing what
// covers it; the window then is kept as the screenshot of that name. Null
// when the picture never hides its screen.
QImage coveredPictureImage(GameWindowRun& game, const QString& pictureName,
                           const QString& screenshot = QStringLiteral("covered"));

} // namespace quorvane::testing
