// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/story/PostLevelStorySequence.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// The post-level flow for the overlay that shows it: the reward screen, the
// unseen fragments one at a time, then finished. Reports each fragment the
// player moves on from, and the end of the flow exactly once.
class PostLevelStoryFlow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The unseen fragments of the solved level, by identifier, in any order.
    // Setting them starts the flow afresh; identifiers the catalogue lacks are
    // left out with a printed line.
    Q_PROPERTY(QStringList fragmentIDs READ fragmentIDs WRITE setFragmentIDs NOTIFY stageChanged)
    // "reward", "finished", or "fragment-" and the fragment's identifier.
    Q_PROPERTY(QString stageID READ stageID NOTIFY stageChanged)
    // "reward", "fragment", "video", "finished", or "invalid" for a fragment
    // stage outside the list.
    Q_PROPERTY(QString stageKind READ stageKind NOTIFY stageChanged)
    Q_PROPERTY(QString fragmentTextKey READ fragmentTextKey NOTIFY stageChanged)
    Q_PROPERTY(QString fragmentTypeLabelKey READ fragmentTypeLabelKey NOTIFY stageChanged)
    Q_PROPERTY(QString fragmentFontStyle READ fragmentFontStyle NOTIFY stageChanged)
    Q_PROPERTY(QString fragmentVideoAssetName READ fragmentVideoAssetName NOTIFY stageChanged)
    // With nothing after the reward screen, it fades itself out before continuing.
    Q_PROPERTY(bool dismissBeforeContinue READ dismissBeforeContinue NOTIFY stageChanged)
    // Set once the reward screen is left by any of its actions; never cleared.
    Q_PROPERTY(bool showCrossfadeBackground READ showCrossfadeBackground NOTIFY showCrossfadeBackgroundChanged)

public:
    explicit PostLevelStoryFlow(QObject* parent = nullptr);

    QStringList fragmentIDs() const { return fragmentIDs_; }
    void setFragmentIDs(const QStringList& ids);
    // Fragments given directly, for ones not in the catalogue.
    void setFragments(std::vector<StoryFragment> fragments);

    QString stageID() const;
    QString stageKind() const;
    QString fragmentTextKey() const;
    QString fragmentTypeLabelKey() const;
    QString fragmentFontStyle() const;
    QString fragmentVideoAssetName() const;
    bool dismissBeforeContinue() const { return sequence_.fragments().empty(); }
    bool showCrossfadeBackground() const { return showCrossfadeBackground_; }

    // The reward screen's continue.
    Q_INVOKABLE void continueFromReward();
    // The reward screen's back or replay: only the backdrop changes.
    Q_INVOKABLE void leaveReward();
    // The fragment on screen was continued, or its video ended or skipped.
    Q_INVOKABLE void advanceFragment();
    // Ends the flow; reported once, however often called.
    Q_INVOKABLE void completeFlow();

signals:
    void stageChanged();
    void showCrossfadeBackgroundChanged();
    void fragmentSeen(const QString& fragmentID);
    void completed();

private:
    const StoryFragment* currentFragment() const;
    // "reward" or "finished"; empty at a fragment stage.
    QString stageNameOutsideFragments() const;
    void apply(const PostLevelStorySequence::AdvanceResult& result);

    QStringList fragmentIDs_;
    PostLevelStorySequence sequence_{{}};
    bool hasCompletedFlow_ = false;
    bool showCrossfadeBackground_ = false;
};

} // namespace quorvane
