// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameHeaderTitleData.h"

#include "ui/bridge/ModelConversions.h"

namespace quorvane {

// Converts the title's standard strings to QString for QML; an absent chapter title or level text
// becomes a null QString, which QML sees as an empty string.
QString GameHeaderTitleData::chapterTitle() const
{
    return title_.chapterTitle ? toQString(*title_.chapterTitle) : QString();
}

QString GameHeaderTitleData::levelText() const
{
    const auto text = title_.levelText();
    return text ? toQString(*text) : QString();
}

QString GameHeaderTitleData::nameLine() const
{
    return toQString(title_.nameLine());
}

QString GameHeaderTitleData::accessibilityLabel() const
{
    return toQString(title_.accessibilityLabel());
}

} // namespace quorvane
