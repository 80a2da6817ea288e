// SPDX-License-Identifier: GPL-3.0-or-later
#include "SessionAdapter.h"

#include "ModelConversions.h"
#include "ObservedForwarding.h"

#include <QtDebug>

#include <utility>

namespace quorvane {

// Keeps the QML-facing adapters in step with one session. The constructor builds them, subscribes
// to the session's observed values and asks for a first picture. A new workspace version or
// another controller goes through requestEvaluation, which queues evaluatePicture; what the
// session then changes comes back through the subscriptions, which refresh picture_ and emit the
// signals. The invokable operations convert their arguments and pass them to the session.
SessionAdapter::SessionAdapter(SceneViewModel& session, QObject* parent)
    : QObject(parent)
    , session_(session)
    , picture_(session.cachedCubeColors().get())
{
    adoptController();
    adoptUndoManager();
    // The session destroys the old controller or history inside the write,
    // so the adapters over it are replaced once the new one is in place.
    subscriptions_.push_back(session.controllerProperty().didChange().connect([this] {
        adoptController();
        requestEvaluation();
    }));
    subscriptions_.push_back(session.undoManagerProperty().didChange().connect([this] { adoptUndoManager(); }));

    subscriptions_.push_back(session.cachedCubeColors().didChange().connect([this] {
        picture_ = PictureGrid(session_.cachedCubeColors().get());
        emit pictureChanged();
    }));
    // Compares the picture's version with the document's. With the picture at -1 and the workspace
    // at 7 another evaluation is asked for; with both at 7 the exchange ends here.
    subscriptions_.push_back(session.cachedCubeColorsVersion().didChange().connect([this] {
        emit pictureVersionChanged();
        // The session drops its picture when the layer count changes.
        if (session_.cachedCubeColorsVersion().get() != session_.controller().workspaceVersion().get())
            requestEvaluation();
    }));
    subscriptions_.push_back(forwardDidChange(session.currentLevelIs3D(), this, &SessionAdapter::is3DChanged));
    requestEvaluation();
}

SessionAdapter::~SessionAdapter() = default;

qint64 SessionAdapter::pictureVersion() const
{
    return session_.cachedCubeColorsVersion().get();
}

bool SessionAdapter::is3D() const
{
    return session_.currentLevelIs3D().get();
}

void SessionAdapter::adoptController()
{
    WorkspaceController& controller = session_.controller();
    // Held apart from subscriptions_ because it belongs to the current controller and is replaced
    // along with it, while the others belong to the session.
    workspaceVersionSubscription_ =
        controller.workspaceVersion().didChange().connect([this] { requestEvaluation(); });
    // The new adapters are in place before anyone hears of the change; the
    // old ones go after.
    const auto oldWorkspace = std::exchange(workspace_, std::make_unique<WorkspaceAdapter>(controller, this));
    const auto oldBlocks = std::exchange(blocks_, std::make_unique<BlockListModel>(controller, this));
    // There is no old adapter on the constructor's call, so nothing is announced then.
    if (oldWorkspace)
        emit workspaceChanged();
}

void SessionAdapter::adoptUndoManager()
{
    // The old adapter lives until the function returns, so it still exists while undoChanged is
    // being handled.
    const auto old = std::exchange(undo_, std::make_unique<UndoAdapter>(session_.undoManager(), this));
    if (old)
        emit undoChanged();
}

void SessionAdapter::requestEvaluation()
{
    if (evaluationQueued_)
        return;
    // Stays set until evaluatePicture starts, so three edits in one turn queue a single call.
    evaluationQueued_ = true;
    QMetaObject::invokeMethod(this, &SessionAdapter::evaluatePicture, Qt::QueuedConnection);
}

void SessionAdapter::evaluatePicture()
{
    // Cleared before the evaluation, so that a request made while it runs queues another turn
    // instead of being dropped.
    evaluationQueued_ = false;
    // Evaluates only when the cached picture is not of the current version.
    session_.currentCubeColors();
}

void SessionAdapter::addBlockFromPalette(const QString& definitionId, QPointF windowPoint)
{
    const auto id = identifierArgument(definitionId, "SessionAdapter.addBlockFromPalette");
    if (!id)
        return;
    const std::optional<BlockDefinition> definition = session_.controller().blockDefinition(*id);
    if (!definition) {
        qWarning().nospace() << "SessionAdapter.addBlockFromPalette - no such block definition: " << definitionId;
        return;
    }
    session_.addBlockFromPalette(*definition, toPoint(windowPoint));
}

void SessionAdapter::fitToContentIfPending(const QRectF& canvasFrame)
{
    session_.fitToContentIfPending(toRect(canvasFrame));
}

void SessionAdapter::recordUndoCheckpoint()
{
    session_.recordUndoCheckpoint();
}

void SessionAdapter::autoLayoutRootBlocks(bool withUndoCheckpoint)
{
    session_.autoLayoutRootBlocks(withUndoCheckpoint);
}

void SessionAdapter::scheduleOnMain()
{
    session_.scheduleOnMain();
}

} // namespace quorvane
