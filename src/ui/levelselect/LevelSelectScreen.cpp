// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelSelectScreen.h"

#include "StoryText.h"
#include "ui/levelselect/ChapterTab.h"

#include <set>
#include <string>

namespace quorvane {
// Translates between QML's types and the plain C++ rules of the level-select screen. Strings and
// lists are converted on the way in, the rules in Levels and ChapterTab decide, and the results go
// back as a number, a list of maps or a value type. No method keeps state, so each answer depends
// on its arguments and the data those rules read.
QUrl LevelSelectScreen::backgroundSource() const
{
    return pictureSource(QStringLiteral("game-bg"));
}

int LevelSelectScreen::chosenChapter(int selectedChapter, int chapterCount) const
{
    // The narrowing loses nothing: the result lies between 1 and the larger of chapterCount and 1,
    // which fits an int.
    return int(Levels::clampedChapter(selectedChapter, chapterCount));
}

QVariantList LevelSelectScreen::tabs(int chosenChapter, const QStringList& seenStoryFragmentIDs) const
{
    std::set<std::string> seen;
    for (const QString& id : seenStoryFragmentIDs)
        seen.insert(id.toStdString());
    QVariantList list;
    // The map keys are the property names QML reads, so renaming one here breaks its readers
    // without a compile error.
    for (const ChapterTab& tab : ChapterTab::all(chosenChapter, seen))
        list.append(QVariantMap{
            {QStringLiteral("number"), int(tab.number)},
            {QStringLiteral("titleKey"), keyText(tab.titleKey)},
            {QStringLiteral("subtitleKey"), keyText(tab.subtitleKey)},
            {QStringLiteral("isAvailable"), tab.isAvailable},
            {QStringLiteral("isSelected"), tab.isSelected},
            {QStringLiteral("showsFragmentCounter"), tab.showsFragmentCounter},
            {QStringLiteral("seenFragments"), tab.seenFragments},
            {QStringLiteral("totalFragments"), tab.totalFragments},
        });
    return list;
}

SelectedLevelData LevelSelectScreen::selectedLevel(int chapter, const QString& levelID, const QString& levelName,
                                                   const PictureGrid& imageData) const
{
    return SelectedLevelData(
        Levels::selectedLevel(chapter, levelID.toStdString(), levelName.toStdString(), imageData.grid()));
}

} // namespace quorvane
