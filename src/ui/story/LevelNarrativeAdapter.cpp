// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelNarrativeAdapter.h"

#include "StoryText.h"
#include "game/levels/ChapterMetadata.h"

namespace quorvane {

// Looks up a level's narrative when its identifier changes and keeps it as an optional that the
// getters read on demand. One signal covers every property, so a change of level refreshes them
// together.
void LevelNarrativeAdapter::setLevelID(const QString& levelID)
{
    if (levelID == levelID_)
        return;
    levelID_ = levelID;
    // Replaced along with the identifier before the signal, so that a binding reading back during
    // the emit sees both for the same level.
    narrative_ = LevelNarrative::forLevelID(levelID.toStdString());
    emit narrativeChanged();
}

QString LevelNarrativeAdapter::titleKey() const
{
    return narrative_ ? keyText(narrative_->titleKey) : QString();
}

QString LevelNarrativeAdapter::flavorKey() const
{
    return narrative_ ? keyText(narrative_->flavorKey) : QString();
}

QString LevelNarrativeAdapter::fontStyle() const
{
    return narrative_ ? fontStyleText(narrative_->fontStyle) : QString();
}

QString LevelNarrativeAdapter::illustrationAssetName() const
{
    // Two separate absences end here: no narrative at all, or a narrative without an illustration.
    if (!narrative_ || !narrative_->illustrationAssetName)
        return {};
    return QString::fromStdString(*narrative_->illustrationAssetName);
}

QUrl LevelNarrativeAdapter::illustrationSource() const
{
    return pictureSource(illustrationAssetName());
}

QString LevelNarrativeAdapter::chapterTitleKey() const
{
    if (!narrative_)
        return {};
    for (const ChapterMetadata& chapter : ChapterMetadata::all) {
        if (chapter.number == narrative_->chapter)
            return keyText(chapter.titleKey);
    }
    return {};
}

} // namespace quorvane
