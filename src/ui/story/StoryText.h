// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/story/StoryFontStyle.h"
#include "game/story/StoryFragmentType.h"
#include "localization/L10n.h"

#include <QString>
#include <QUrl>

namespace quorvane {

// Text keys and style names as the story views look them up in QML.
QString keyText(L10n textKey);
QString fontStyleText(StoryFontStyle style);
// The key of the label naming a fragment's kind.
L10n typeLabelKey(StoryFragmentType type);
// The picture of an image asset name ("story/story_lamp" is
// :/story/story_lamp.png), or an empty URL when the game has no such picture.
QUrl pictureSource(const QString& assetName);
// The number of user-perceived characters (grapheme clusters) of a text.
int characterCount(const QString& text);
// The first `count` user-perceived characters of a text (all of it when shorter).
QString textPrefix(const QString& text, int count);

} // namespace quorvane
