// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GameHeaderTitleData.h"
#include "GameScreenMusicObject.h"
#include "game/gamecenter/GameCenterSubmissionResult.h"
#include "ui/bridge/PictureGrid.h"
#include "ui/bridge/SessionAdapter.h"
#include "ui/game/GameHeaderEvent.h"
#include "ui/game/GameScreenFlow.h"
#include "ui/palette/BlockDefinitionList.h"
#include "ui/palette/PaletteConfigurationData.h"
#include "ui/pictures/VoxelCoordinateList.h"

#include <QObject>
#include <QPointF>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace quorvane {

class TutorialProgressStore;

// The game screen's decisions (GameScreenFlow) over the session, as QML sees
// them. The owner makes it for the screen, sets the level before the screen
// appears and hands in the music player and the shell's callbacks; the views
// read the properties and call the invokables, which forward to the flow.
//
// Workspace edits reach the flow on a queued connection, after the edit that
// made them has finished (and a controller swapped in by the session is
// followed). The session, the scheduler and the tutorial store must outlive
// the adapter.
class GameScreenAdapter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The game makes the game screen for a level.")

    Q_PROPERTY(quorvane::SessionAdapter* session READ session CONSTANT FINAL)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged FINAL)

    // The screen's state; one notification for the group.
    Q_PROPERTY(bool hasLogicalCompletion READ hasLogicalCompletion NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool isCompletionOverlayPresented READ isCompletionOverlayPresented NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool isBackConfirmationPresented READ isBackConfirmationPresented NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool isGameplayUIVisible READ isGameplayUIVisible NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool isPanelsVisible READ isPanelsVisible NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool isTutorialActive READ isTutorialActive NOTIFY stateChanged FINAL)
    Q_PROPERTY(int levelCompleteHapticTrigger READ levelCompleteHapticTrigger NOTIFY stateChanged FINAL)
    Q_PROPERTY(int resultContentVersion READ resultContentVersion NOTIFY stateChanged FINAL)
    Q_PROPERTY(quorvane::VoxelCoordinateList resultBounceCoordinates READ resultBounceCoordinates NOTIFY stateChanged FINAL)
    // The player's picture as the Result card shows it: a flat level's first layer.
    Q_PROPERTY(quorvane::PictureGrid resultPicture READ resultPicture NOTIFY resultPictureChanged FINAL)

    // The level, as the owner set it.
    Q_PROPERTY(int chapter READ chapter NOTIFY levelChanged FINAL)
    Q_PROPERTY(QString levelID READ levelID NOTIFY levelChanged FINAL)
    Q_PROPERTY(quorvane::PictureGrid referencePicture READ referencePicture NOTIFY levelChanged FINAL)
    // The chapter's title key ("chapter_1_title"); empty for a chapter without one.
    Q_PROPERTY(QString chapterTitleKey READ chapterTitleKey NOTIFY levelChanged FINAL)
    Q_PROPERTY(bool isHintEnabled READ isHintEnabled NOTIFY levelChanged FINAL)
    Q_PROPERTY(bool isTutorialAvailable READ isTutorialAvailable NOTIFY levelChanged FINAL)

    // The session's hint: present or not, its sentence, whether it says all
    // is correct, the palette block and the socket it points at.
    Q_PROPERTY(bool isHintActive READ isHintActive NOTIFY hintChanged FINAL)
    Q_PROPERTY(QString hintMessage READ hintMessage NOTIFY hintChanged FINAL)
    Q_PROPERTY(bool isHintAllCorrect READ isHintAllCorrect NOTIFY hintChanged FINAL)
    Q_PROPERTY(QString hintBlockName READ hintBlockName NOTIFY hintChanged FINAL)
    Q_PROPERTY(QString hintHighlightBlockID READ hintHighlightBlockID NOTIFY hintChanged FINAL)
    Q_PROPERTY(QVariant hintSocketTarget READ hintSocketTarget NOTIFY hintChanged FINAL)
    Q_PROPERTY(QString lastAddedBlockID READ lastAddedBlockID NOTIFY lastAddedBlockIDChanged FINAL)

    // What became of the score submission, as one line; empty until known.
    Q_PROPERTY(QString gameCenterStatusLine READ gameCenterStatusLine NOTIFY gameCenterStatusLineChanged FINAL)

    // The palette of the level.
    Q_PROPERTY(quorvane::BlockDefinitionList paletteBlockDefinitions READ paletteBlockDefinitions NOTIFY paletteChanged FINAL)
    Q_PROPERTY(quorvane::PaletteConfigurationData paletteConfiguration READ paletteConfiguration NOTIFY paletteChanged FINAL)

public:
    // Mirrors GameHeaderEvent, case for case, for QML.
    enum class HeaderEvent { Undo, Redo, DidTapBack, DidTapZoomMinus, DidTapZoomPlus, DidTapZoomFit, DidTapHint, DidTapTutorial };
    Q_ENUM(HeaderEvent)

    // music: an object with the music player's invokables, or null for none.
    GameScreenAdapter(SessionAdapter& session, Scheduler& scheduler, QObject* music,
                      TutorialProgressStore* tutorialStore, GameScreenFlow::Callbacks callbacks,
                      QObject* parent = nullptr);
    ~GameScreenAdapter() override;

    GameScreenFlow& flow() { return *flow_; }
    SessionAdapter* session() const { return &session_; }

    // Before the screen appears.
    void setLevel(Levels::SelectedLevel level, bool loadedAsCompleted);
    // While the screen stays.
    void changeLevel(Levels::SelectedLevel level, bool loadedAsCompleted);
    // The level has been left. The screen stays as the player left it for
    // the views still showing it, but follows the session no more and acts
    // no more: the session moves on to the next level meanwhile.
    void leave();

    // The shell hands the submission's outcome over once it is known.
    void setGameCenterSubmissionResult(std::optional<GameCenterSubmissionResult> result);
    QString gameCenterStatusLine() const { return gameCenterStatusLine_; }

    bool reduceMotion() const { return flow_->reduceMotion(); }
    void setReduceMotion(bool reduceMotion);

    bool hasLogicalCompletion() const { return flow_->state().hasLogicalCompletion; }
    bool isCompletionOverlayPresented() const { return flow_->state().isCompletionOverlayPresented; }
    bool isBackConfirmationPresented() const { return flow_->state().isBackConfirmationPresented; }
    bool isGameplayUIVisible() const { return flow_->state().isGameplayUIVisible; }
    bool isPanelsVisible() const { return flow_->state().isPanelsVisible; }
    bool isTutorialActive() const { return flow_->state().isTutorialActive; }
    int levelCompleteHapticTrigger() const { return flow_->state().levelCompleteHapticTrigger; }
    int resultContentVersion() const { return flow_->state().resultContentVersion; }
    VoxelCoordinateList resultBounceCoordinates() const { return bounceCoordinates_; }
    PictureGrid resultPicture() const { return resultPicture_; }

    int chapter() const { return int(flow_->level().chapter); }
    QString levelID() const;
    PictureGrid referencePicture() const { return referencePicture_; }
    QString chapterTitleKey() const;
    bool isHintEnabled() const { return hasSolution_; }
    bool isTutorialAvailable() const { return flow_->hasTutorial(); }

    bool isHintActive() const;
    QString hintMessage() const;
    bool isHintAllCorrect() const;
    QString hintBlockName() const;
    QString hintHighlightBlockID() const;
    QVariant hintSocketTarget() const;
    QString lastAddedBlockID() const;

    BlockDefinitionList paletteBlockDefinitions() const;
    PaletteConfigurationData paletteConfiguration() const;

    // The header's title texts with the chapter's localized title (empty
    // when the chapter has none).
    Q_INVOKABLE quorvane::GameHeaderTitleData headerTitle(const QString& chapterTitle) const;

    Q_INVOKABLE void handleAppear() { flow_->handleAppear(); }
    Q_INVOKABLE void handleDisappear() { flow_->handleDisappear(); }
    Q_INVOKABLE void handleHeaderEvent(quorvane::GameScreenAdapter::HeaderEvent event);
    // The Result picture's report: the content version whose transition
    // starts now and how many seconds it runs. Taken on the next turn.
    Q_INVOKABLE void scheduleCompletion(int version, double seconds);
    Q_INVOKABLE void continueAfterCompletion() { flow_->continueAfterCompletion(); }
    Q_INVOKABLE void replayLevel() { flow_->replayLevel(); }
    Q_INVOKABLE void handleBackRequest() { flow_->handleBackRequest(); }
    Q_INVOKABLE void confirmSaveAndLeave() { flow_->confirmSaveAndLeave(); }
    Q_INVOKABLE void confirmDiscardAndLeave() { flow_->confirmDiscardAndLeave(); }
    Q_INVOKABLE void dismissBackConfirmation() { flow_->dismissBackConfirmation(); }
    Q_INVOKABLE void dismissTutorial() { flow_->dismissTutorial(); }

    // A palette drag: the definition's id and the pointer in window
    // coordinates while it moves; an empty id and an undefined point when it
    // ends, which also forgets the socket it hovered.
    Q_INVOKABLE void updatePaletteDrag(const QString& definitionId, const QVariant& windowPoint);
    // The socket a palette drop would fill now ({parentBlockID, socketID}), or null.
    Q_INVOKABLE void setPaletteDropTarget(const QVariant& target);
    // The palette's frame in window coordinates.
    Q_INVOKABLE void setPaletteFrame(const QRectF& frame);

signals:
    void reduceMotionChanged();
    void stateChanged();
    void resultPictureChanged();
    void levelChanged();
    void hintChanged();
    void lastAddedBlockIDChanged();
    void paletteChanged();
    void gameCenterStatusLineChanged();
    // The hint's sentence changed to a new one, to be read out to the player;
    // after hintChanged. A cleared hint announces nothing.
    void hintAnnounced(const QString& message);

private:
    void followController();
    void refreshState();
    void refreshResultPicture();
    void adoptLevel();
    void announceHint();

    SessionAdapter& session_;
    GameScreenMusicObject music_;
    std::unique_ptr<GameScreenFlow> flow_;
    VoxelCoordinateList bounceCoordinates_;
    PictureGrid resultPicture_;
    PictureGrid referencePicture_;
    bool hasSolution_ = false;
    QString gameCenterStatusLine_;
    bool hasLeft_ = false;
    // The sentence of the hint last seen, while there is one.
    std::optional<QString> lastHintMessage_;
    Subscription workspaceVersionSubscription_;
    Subscription paletteSubscription_;
    std::vector<Subscription> subscriptions_;
};

} // namespace quorvane
