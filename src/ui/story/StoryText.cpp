// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoryText.h"

#include <QFile>
#include <QTextBoundaryFinder>

namespace quorvane {

namespace {

// Small conversions shared by the story views: keys and style names to strings, asset names to
// picture URLs, and text measured or cut by visible characters. The length is passed along because
// a string_view need not end in a null character.
QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

QString keyText(L10n textKey)
{
    return fromView(key(textKey));
}

QString fontStyleText(StoryFontStyle style)
{
    return fromView(rawValue(style));
}

L10n typeLabelKey(StoryFragmentType type)
{
    switch (type) {
    case StoryFragmentType::memory:
        return L10n::storyTypeMemory;
    case StoryFragmentType::systemLog:
        return L10n::storyTypeSystemLog;
    case StoryFragmentType::chapterIntro:
        return L10n::storyTypeChapterIntro;
    case StoryFragmentType::chapterOutro:
        return L10n::storyTypeChapterOutro;
    case StoryFragmentType::video:
        break;
    }
    // Reached by the video kind, and also by a value outside the listed ones.
    return L10n::storyTypeVideo;
}

QUrl pictureSource(const QString& assetName)
{
    const QString path = QStringLiteral(":/") + assetName + QStringLiteral(".png");
    if (assetName.isEmpty() || !QFile::exists(path))
        return {};
    // QFile takes the ":/" form of a resource path, while a URL needs the "qrc:/" form.
    return QUrl(QStringLiteral("qrc") + path);
}

int characterCount(const QString& text)
{
    int count = 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // The finder returns -1 once past the end, so empty text counts 0. An "e" followed by a
    // combining accent is two code units but counts 1.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString textPrefix(const QString& text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // A count of zero or less skips the loop and leaves the finder at position 0, giving an empty
    // string.
    for (int i = 0; i < count; ++i) {
        if (finder.toNextBoundary() < 0)
            return text;
    }
    return text.left(finder.position());
}

} // namespace quorvane
