// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelSelectSceneCacheObject.h"

#include <QQmlEngine>

#include <set>
#include <string>

namespace quorvane {

// Converts QML's id list to a set, asks the inner cache for the chapter's scene and wraps that
// scene in a LevelBoard, replaced when it no longer shows the scene.
LevelSelectSceneCacheObject::LevelSelectSceneCacheObject(QObject* parent)
    : QObject(parent)
{
}

LevelBoard* LevelSelectSceneCacheObject::builtScene(int chapter, const QStringList& completedLevelIDs)
{
    std::set<std::string> completed;
    for (const QString& id : completedLevelIDs)
        completed.insert(id.toStdString());
    const auto scene = cache_.builtScene(chapter, completed);
    if (!scene)
        return nullptr;

    // A reference into the map: a new chapter starts as null, and the assignment below updates the
    // entry itself.
    LevelBoard*& board = boards_[chapter];
    if (board && board->shows(scene.get()))
        return board;
    if (board)
        board->deleteLater();
    board = new LevelBoard(scene, this);
    // Keeps the QML engine from deleting a board that boards_ still points to.
    QQmlEngine::setObjectOwnership(board, QQmlEngine::CppOwnership);
    ++buildCount_;
    emit buildCountChanged();
    return board;
}

} // namespace quorvane
