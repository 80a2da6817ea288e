// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameScreenAdapter.h"

#include "game/solutions/LevelSolutionCatalog.h"
#include "ui/bridge/ModelConversions.h"
#include "ui/game/GameHeaderTitle.h"

#include <QVariantMap>

#include <chrono>

namespace quorvane {

// Stands between QML and one screen's flow: changes in the session's model and in the flow come
// out as signals, and calls from QML go to the flow or into the model. The controller can be
// replaced, so followController() subscribes anew each time. The pictures are cached here, while
// hint and palette values are read from the model on request. A level enters through setLevel() or
// changeLevel(), and both end in adoptLevel(). leave() cuts the ties to the session while the flow
// still exists.
static_assert(int(GameScreenAdapter::HeaderEvent::Undo) == int(GameHeaderEvent::undo));
// handleHeaderEvent() converts between the two enumerations with a plain cast, so they must keep
// the same entries in the same order. These two lines compare the first and the last.
static_assert(int(GameScreenAdapter::HeaderEvent::DidTapTutorial) == int(GameHeaderEvent::didTapTutorial));

GameScreenAdapter::GameScreenAdapter(SessionAdapter& session, Scheduler& scheduler, QObject* music,
                                     TutorialProgressStore* tutorialStore, GameScreenFlow::Callbacks callbacks,
                                     QObject* parent)
    : QObject(parent)
    , session_(session)
    , music_(music)
    , flow_(std::make_unique<GameScreenFlow>(session.session(), scheduler, music_, tutorialStore,
                                             std::move(callbacks)))
{
    flow_->onStateChanged = [this] { refreshState(); };
    SceneViewModel& model = session.session();
    // Covers the controller that is already there; the subscription below reports only later
    // replacements.
    followController();
    subscriptions_.push_back(model.controllerProperty().didChange().connect([this] { followController(); }));
    subscriptions_.push_back(model.activeHint().didChange().connect([this] {
        // The flow is told first, so handlers of the signal find its state already brought up to
        // date.
        flow_->handleHintChanged();
        emit hintChanged();
        announceHint();
    }));
    subscriptions_.push_back(model.lastAddedBlockID().didChange().connect([this] {
        flow_->handleLastAddedBlockChanged();
        emit lastAddedBlockIDChanged();
    }));
    subscriptions_.push_back(model.visiblePaletteBlockNames().didChange().connect([this] { emit paletteChanged(); }));
    // The Result card shows the session's picture as soon as it is evaluated.
    connect(&session, &SessionAdapter::pictureChanged, this, &GameScreenAdapter::refreshResultPicture);
    refreshResultPicture();
}

GameScreenAdapter::~GameScreenAdapter()
{
    // The flow calls back into this adapter; it goes first.
    flow_->onStateChanged = nullptr;
    flow_.reset();
}

void GameScreenAdapter::followController()
{
    // The assignments below replace the subscriptions to the former controller, so the adapter
    // follows one controller at a time.
    WorkspaceController& controller = session_.session().controller();
    // Queued: the flow reads the picture and clears the hint, which must not
    // happen inside the controller's write.
    workspaceVersionSubscription_ = controller.workspaceVersion().didChange().connect([this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                // A call queued before leave() can still run after it, as dropping the
                // subscription does not take back what is already queued.
                if (!hasLeft_)
                    flow_->handleWorkspaceVersionChange();
            },
            Qt::QueuedConnection);
    });
    paletteSubscription_ = controller.paletteConfiguration().didChange().connect([this] { emit paletteChanged(); });
    // A new controller brings its own palette configuration, so readers must fetch it again
    // although the configuration itself reported no change.
    emit paletteChanged();
}

// Stops reacting to the session but keeps the flow, so the level and its texts can still be read
// afterwards. The flag is needed besides the dropped subscriptions, for workspace calls already in
// the event queue.
void GameScreenAdapter::leave()
{
    hasLeft_ = true;
    subscriptions_.clear();
    workspaceVersionSubscription_ = {};
    paletteSubscription_ = {};
    disconnect(&session_, nullptr, this, nullptr);
    flow_->dropScheduledWork();
}

void GameScreenAdapter::setLevel(Levels::SelectedLevel level, bool loadedAsCompleted)
{
    flow_->setLevel(std::move(level), loadedAsCompleted);
    adoptLevel();
}

void GameScreenAdapter::changeLevel(Levels::SelectedLevel level, bool loadedAsCompleted)
{
    flow_->handleLevelChange(std::move(level), loadedAsCompleted);
    adoptLevel();
}

void GameScreenAdapter::adoptLevel()
{
    // Read back from the flow, because both callers have moved their own copy into it.
    const Levels::SelectedLevel& level = flow_->level();
    referencePicture_ = PictureGrid(flow_->shownPicture(level.imageData));
    hasSolution_ = LevelSolutionCatalog::solutionBlueprint(level.levelID).has_value();
    // The cached values are renewed before levelChanged goes out, so its handlers read the picture
    // and solution flag of the new level.
    refreshResultPicture();
    emit levelChanged();
}

void GameScreenAdapter::announceHint()
{
    // Only a change of the sentence is news: the same hint written again, or
    // a hint going away, is not read out.
    const std::optional<QString> message = isHintActive() ? std::optional(hintMessage()) : std::nullopt;
    if (message == lastHintMessage_)
        return;
    // A hint that goes away is stored as none, so the same sentence is news again after a gap:
    // "A", "A" is announced once, but "A", none, "A" twice.
    lastHintMessage_ = message;
    if (message)
        emit hintAnnounced(*message);
}

void GameScreenAdapter::setGameCenterSubmissionResult(std::optional<GameCenterSubmissionResult> result)
{
    // No result gives an empty line, which clears an earlier status. Two results with the same
    // line count as no change.
    const QString line = result ? toQString(result->statusLine()) : QString();
    if (line == gameCenterStatusLine_)
        return;
    gameCenterStatusLine_ = line;
    emit gameCenterStatusLineChanged();
}

void GameScreenAdapter::setReduceMotion(bool reduceMotion)
{
    if (reduceMotion == flow_->reduceMotion())
        return;
    flow_->setReduceMotion(reduceMotion);
    emit reduceMotionChanged();
}

void GameScreenAdapter::refreshState()
{
    const VoxelCoordinateList bounce(flow_->state().resultBounceCoordinates);
    // An equal list is left in place, but stateChanged goes out regardless, since other parts of
    // the state may have changed.
    if (!(bounce == bounceCoordinates_))
        bounceCoordinates_ = bounce;
    emit stateChanged();
}

void GameScreenAdapter::refreshResultPicture()
{
    // Evaluated on read: the cache holds no layers before the first
    // evaluation, and the Result's scene aims its camera at the first
    // picture it gets.
    PictureGrid picture(flow_->shownPicture(session_.session().currentCubeColors()));
    if (picture == resultPicture_)
        return;
    // Stored before the signal, so a handler that reads the picture gets the new one.
    resultPicture_ = std::move(picture);
    emit resultPictureChanged();
}

QString GameScreenAdapter::levelID() const
{
    return toQString(flow_->level().levelID);
}

QString GameScreenAdapter::chapterTitleKey() const
{
    const auto titleKey = GameHeaderTitle::chapterTitleKey(flow_->level().chapter);
    // A chapter outside the table gives an empty string instead of a key.
    return titleKey ? toQString(key(*titleKey)) : QString();
}

GameHeaderTitleData GameScreenAdapter::headerTitle(const QString& chapterTitle) const
{
    const Levels::SelectedLevel& level = flow_->level();
    // The fields are filled by position: chapter number, level number, level name, chapter title.
    // The last two are set below only when not empty, because GameHeaderTitle tests for presence:
    // an empty name stored here would show a blank line in place of "Current level".
    GameHeaderTitle title{level.chapter, level.levelOrder, std::nullopt, std::nullopt};
    if (!level.levelName.empty())
        title.levelName = level.levelName;
    if (!chapterTitle.isEmpty())
        title.chapterTitle = chapterTitle.toStdString();
    return GameHeaderTitleData(std::move(title));
}

bool GameScreenAdapter::isHintActive() const
{
    return session_.session().activeHint().get().has_value();
}

QString GameScreenAdapter::hintMessage() const
{
    const auto& hint = session_.session().activeHint().get();
    return hint ? toQString(hint->message) : QString();
}

bool GameScreenAdapter::isHintAllCorrect() const
{
    const auto& hint = session_.session().activeHint().get();
    return hint && hint->kind == HintResult::Kind::allCorrect;
}

QString GameScreenAdapter::hintBlockName() const
{
    const auto& hint = session_.session().activeHint().get();
    // Empty both without a hint and for a hint that names no block.
    return hint && hint->blockDefinitionName ? toQString(*hint->blockDefinitionName) : QString();
}

QString GameScreenAdapter::hintHighlightBlockID() const
{
    const auto& hint = session_.session().activeHint().get();
    return hint ? toQString(hint->highlightBlockID) : QString();
}

QVariant GameScreenAdapter::hintSocketTarget() const
{
    const auto& hint = session_.session().activeHint().get();
    // An explicit null, since a default QVariant would reach QML as undefined and fail a strict
    // comparison with null.
    if (!hint || !hint->targetSocket)
        return QVariant::fromValue(nullptr);
    return QVariantMap{{QStringLiteral("blockID"), toQString(hint->targetSocket->blockID)},
                       {QStringLiteral("socketID"), toQString(hint->targetSocket->socketID)}};
}

QString GameScreenAdapter::lastAddedBlockID() const
{
    return toQString(session_.session().lastAddedBlockID().get());
}

BlockDefinitionList GameScreenAdapter::paletteBlockDefinitions() const
{
    return BlockDefinitionList(session_.session().paletteBlockDefinitions());
}

PaletteConfigurationData GameScreenAdapter::paletteConfiguration() const
{
    return PaletteConfigurationData(session_.session().controller().paletteConfiguration().get());
}

void GameScreenAdapter::handleHeaderEvent(HeaderEvent event)
{
    flow_->handleHeaderEvent(static_cast<GameHeaderEvent>(event));
}

void GameScreenAdapter::scheduleCompletion(int version, double seconds)
{
    // A negative or non-finite duration would wait forever or not at all by
    // accident; it is no transition.
    const double wait = seconds > 0.0 && seconds < 3600.0 ? seconds : 0.0;
    // NaN fails both comparisons above and becomes 0, as do -1 and 3600; 0.25 is kept and waits a
    // quarter of a second. The result is captured by value below, because the queued call runs
    // after this method has returned.
    const auto transition = std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(wait));
    // The picture reports from inside its contentVersion change; the state
    // this changes must not re-enter that binding.
    QMetaObject::invokeMethod(
        this, [this, version, transition] { flow_->scheduleCompletion(version, transition); }, Qt::QueuedConnection);
}

// Each call states the whole drag: an id that does not parse or is unknown clears the definition,
// and a missing point clears the preview location, independently of each other.
void GameScreenAdapter::updatePaletteDrag(const QString& definitionId, const QVariant& windowPoint)
{
    SceneViewModel& model = session_.session();
    std::optional<BlockDefinition> definition;
    if (const auto id = uuidFromQString(definitionId)) {
        const auto& definitions = model.controller().blockDefinitions().get();
        if (const auto found = definitions.find(*id); found != definitions.end())
            definition = found->second;
    }
    std::optional<Point> point;
    // Null and undefined from QML mean no point and must not turn into a real one at 0, 0.
    if (windowPoint.canConvert<QPointF>() && windowPoint.isValid() && !windowPoint.isNull())
        point = toPoint(windowPoint.toPointF());
    // The drag is over only when both are missing; with just one missing, the drop target stays as
    // it is.
    const bool ended = !definition && !point;
    model.setDraggingDefinition(std::move(definition));
    model.setDragPreviewLocation(point);
    if (ended)
        model.setPaletteDropTarget(std::nullopt);
}

void GameScreenAdapter::setPaletteDropTarget(const QVariant& target)
{
    const QVariantMap map = target.toMap();
    const auto parent = uuidFromQString(map.value(QStringLiteral("parentBlockID")).toString());
    const auto socket = uuidFromQString(map.value(QStringLiteral("socketID")).toString());
    std::optional<SceneViewModel::PaletteDropTarget> dropTarget;
    // Both ids must parse. A null target gives an empty map and so no ids, which clears the drop
    // target.
    if (parent && socket)
        dropTarget = SceneViewModel::PaletteDropTarget{*parent, *socket};
    // Written only on a difference, so reporting the same socket again during a drag causes no
    // write to the model.
    if (dropTarget != session_.session().paletteDropTarget().get())
        session_.session().setPaletteDropTarget(dropTarget);
}

void GameScreenAdapter::setPaletteFrame(const QRectF& frame)
{
    const Rect rect = toRect(frame);
    // The same frame reported again is likewise not written.
    if (!(rect == session_.session().paletteGlobalFrame().get()))
        session_.session().setPaletteGlobalFrame(rect);
}

} // namespace quorvane
