// SPDX-License-Identifier: GPL-3.0-or-later
#include "PostLevelStoryFlow.h"

#include "StoryText.h"

#include <QDebug>

#include <algorithm>

namespace quorvane {

// Drives the story shown after a level by wrapping a sequence object and reporting its moves as
// signals. Setting fragments replaces the sequence, and the user's actions advance it through
// apply, which sends out the results. The text getters keep no state of their own but look up the
// current fragment on each read, so they are empty outside a fragment stage.
PostLevelStoryFlow::PostLevelStoryFlow(QObject* parent)
    : QObject(parent)
{
}

void PostLevelStoryFlow::setFragmentIDs(const QStringList& ids)
{
    // The list is kept as given, unknown identifiers included, so the property reads back what was
    // set even when fewer fragments are shown.
    fragmentIDs_ = ids;
    std::vector<StoryFragment> fragments;
    for (const QString& id : ids) {
        const auto catalogue = StoryFragment::catalogue();
        const auto found = std::find_if(catalogue.begin(), catalogue.end(),
                                        [&](const StoryFragment& f) { return f.id == id.toStdString(); });
        if (found == catalogue.end())
            qInfo().noquote() << "PostLevelStoryFlow: Unknown story fragment" << id;
        else
            fragments.push_back(*found);
    }
    setFragments(std::move(fragments));
}

void PostLevelStoryFlow::setFragments(std::vector<StoryFragment> fragments)
{
    sequence_ = PostLevelStorySequence(std::move(fragments));
    // A new list may report its completion again. The crossfade flag is left as it is.
    hasCompletedFlow_ = false;
    emit stageChanged();
}

// The pointer leads into the sequence's own list, so use it at once and don't keep it:
// setFragments replaces that list.
const StoryFragment* PostLevelStoryFlow::currentFragment() const
{
    const auto stage = sequence_.stage();
    const int index = stage.fragmentIndex();
    // The index is checked before the cast to size_t, where a negative value would turn into a
    // huge one.
    if (stage.kind() != PostLevelStorySequence::Stage::Kind::fragment || index < 0
        || index >= int(sequence_.fragments().size()))
        return nullptr;
    return &sequence_.fragments()[size_t(index)];
}

QString PostLevelStoryFlow::stageNameOutsideFragments() const
{
    switch (sequence_.stage().kind()) {
    case PostLevelStorySequence::Stage::Kind::reward:
        return QStringLiteral("reward");
    case PostLevelStorySequence::Stage::Kind::finished:
        return QStringLiteral("finished");
    case PostLevelStorySequence::Stage::Kind::fragment:
        break;
    }
    return {};
}

QString PostLevelStoryFlow::stageID() const
{
    if (const QString name = stageNameOutsideFragments(); !name.isEmpty())
        return name;
    if (const StoryFragment* fragment = currentFragment())
        return QStringLiteral("fragment-") + QString::fromStdString(fragment->id);
    // With no fragment at the index, the index itself stands in, as in "fragment-7", so the
    // identifier still isn't empty.
    return QStringLiteral("fragment-") + QString::number(sequence_.stage().fragmentIndex());
}

QString PostLevelStoryFlow::stageKind() const
{
    if (const QString name = stageNameOutsideFragments(); !name.isEmpty())
        return name;
    // The sequence never moves to an index outside its list; should it, the
    // overlay ends the flow.
    const StoryFragment* fragment = currentFragment();
    if (!fragment)
        return QStringLiteral("invalid");
    // A video fragment without a video is shown as text.
    if (fragment->type == StoryFragmentType::video && fragment->videoAssetName)
        return QStringLiteral("video");
    return QStringLiteral("fragment");
}

QString PostLevelStoryFlow::fragmentTextKey() const
{
    const StoryFragment* fragment = currentFragment();
    return fragment ? keyText(fragment->textKey) : QString();
}

QString PostLevelStoryFlow::fragmentTypeLabelKey() const
{
    const StoryFragment* fragment = currentFragment();
    return fragment ? keyText(typeLabelKey(fragment->type)) : QString();
}

QString PostLevelStoryFlow::fragmentFontStyle() const
{
    const StoryFragment* fragment = currentFragment();
    return fragment ? fontStyleText(fragment->fontStyle) : QString();
}

QString PostLevelStoryFlow::fragmentVideoAssetName() const
{
    const StoryFragment* fragment = currentFragment();
    // The fragment's type isn't checked here, so a non-video fragment that carries a video name
    // reports it too. stageKind is what decides whether a video is shown.
    return fragment && fragment->videoAssetName ? QString::fromStdString(*fragment->videoAssetName) : QString();
}

void PostLevelStoryFlow::continueFromReward()
{
    // Tested before the sequence is told to continue, because that call can change the stage. A
    // call made at a later stage doesn't touch the backdrop.
    if (sequence_.stage() == PostLevelStorySequence::Stage::reward())
        leaveReward();
    apply(sequence_.continueFromReward());
}

void PostLevelStoryFlow::leaveReward()
{
    if (showCrossfadeBackground_)
        return;
    showCrossfadeBackground_ = true;
    emit showCrossfadeBackgroundChanged();
}

void PostLevelStoryFlow::advanceFragment()
{
    apply(sequence_.advance());
}

void PostLevelStoryFlow::apply(const PostLevelStorySequence::AdvanceResult& result)
{
    // The order matters to listeners: the new stage is announced first, then the fragment just
    // left, then the end of the flow. By the time fragmentSeen arrives, the getters already
    // describe the next stage.
    emit stageChanged();
    if (result.markedSeenFragmentID)
        emit fragmentSeen(QString::fromStdString(*result.markedSeenFragmentID));
    if (result.shouldCompleteFlow)
        completeFlow();
}

void PostLevelStoryFlow::completeFlow()
{
    if (hasCompletedFlow_)
        return;
    // Set before the signal, so a handler that calls completeFlow again doesn't cause a second
    // report.
    hasCompletedFlow_ = true;
    emit completed();
}

} // namespace quorvane
