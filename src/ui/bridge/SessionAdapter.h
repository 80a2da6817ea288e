// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BlockListModel.h"
#include "ModelHeaders.h"
#include "PictureGrid.h"
#include "UndoAdapter.h"
#include "WorkspaceAdapter.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace quorvane {

// The session of the level being played as QML sees it: the adapters of its
// controller and undo history, its picture, and its operations.
//
// The picture is evaluated on a later turn of the event loop, in a queued
// slot, never in a getter and never inside an edit: every workspace version
// change (and an invalidated picture) asks for one evaluation, and the asks
// of one turn share it, so a burst of edits costs one evaluation of the last
// version. pictureChanged and pictureVersionChanged follow the session's
// observed picture and its version exactly; an evaluation that yields the
// same picture announces only the new version.
//
// When the session swaps in another controller or undo history, the adapters
// over the old one go and new ones take their place (workspaceChanged,
// undoChanged). The session must outlive the adapter.
class SessionAdapter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The game makes the session.")
    Q_PROPERTY(quorvane::WorkspaceAdapter* workspace READ workspace NOTIFY workspaceChanged)
    Q_PROPERTY(quorvane::BlockListModel* blocks READ blocks NOTIFY workspaceChanged)
    Q_PROPERTY(quorvane::UndoAdapter* undo READ undo NOTIFY undoChanged)
    Q_PROPERTY(quorvane::PictureGrid picture READ picture NOTIFY pictureChanged)
    // The workspace version the picture belongs to; -1 while none is evaluated.
    Q_PROPERTY(qint64 pictureVersion READ pictureVersion NOTIFY pictureVersionChanged)
    Q_PROPERTY(bool is3D READ is3D NOTIFY is3DChanged)

public:
    explicit SessionAdapter(SceneViewModel& session, QObject* parent = nullptr);
    ~SessionAdapter() override;

    SceneViewModel& session() const noexcept { return session_; }

    WorkspaceAdapter* workspace() const { return workspace_.get(); }
    BlockListModel* blocks() const { return blocks_.get(); }
    UndoAdapter* undo() const { return undo_.get(); }
    const PictureGrid& picture() const { return picture_; }
    qint64 pictureVersion() const;
    bool is3D() const;

    // definitionId names a registered block definition; windowPoint is in
    // window coordinates, like the canvas frame.
    Q_INVOKABLE void addBlockFromPalette(const QString& definitionId, QPointF windowPoint);
    Q_INVOKABLE void fitToContentIfPending(const QRectF& canvasFrame);
    Q_INVOKABLE void recordUndoCheckpoint();
    Q_INVOKABLE void autoLayoutRootBlocks(bool withUndoCheckpoint);
    Q_INVOKABLE void scheduleOnMain();

signals:
    void workspaceChanged();
    void undoChanged();
    void pictureChanged();
    void pictureVersionChanged();
    void is3DChanged();

private:
    void adoptController();
    void adoptUndoManager();
    void requestEvaluation();
    void evaluatePicture();

    SceneViewModel& session_;
    std::unique_ptr<WorkspaceAdapter> workspace_;
    std::unique_ptr<BlockListModel> blocks_;
    std::unique_ptr<UndoAdapter> undo_;
    PictureGrid picture_;
    bool evaluationQueued_ = false;
    Subscription workspaceVersionSubscription_;
    std::vector<Subscription> subscriptions_;
};

} // namespace quorvane
