// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/bridge/ModelHeaders.h"

#include "ui/bridge/BlockListModel.h"
#include "ui/bridge/WorkspaceAdapter.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <string_view>

namespace quorvane::testing {

// A workspace of built-in blocks with the adapters the placed block views
// read, for the interface tests that draw blocks as the canvas does. QML
// reaches it as the singleton PlacedBlocks of Quorvane.Testing.
class PlacedBlockScene : public QObject {
    Q_OBJECT
    Q_PROPERTY(WorkspaceAdapter* workspace READ workspace CONSTANT)
    Q_PROPERTY(BlockListModel* blocks READ blocks CONSTANT)

public:
    PlacedBlockScene();
    ~PlacedBlockScene() override;

    // Call once, before a scene that imports Quorvane.Testing is created.
    void registerAsSingleton();

    WorkspaceController& controller() { return controller_; }
    WorkspaceAdapter* workspace() { return &workspace_; }
    BlockListModel* blocks() { return &blocks_; }

    // Adds a block of that kind with a fresh node, as a drop from the palette does.
    Uuid place(std::string_view kind, Point position);
    // Seats `child` in the parent's input socket of that index; fails the
    // calling test through a thrown error when the controller refuses.
    void plug(const Uuid& child, const Uuid& parent, std::size_t socketIndex);

    // The rule the interface tests drag around: a Color block at `position`
    // holding Greater Than, whose first socket holds Variable X and whose
    // second is left empty.
    struct ComparisonRule {
        Uuid color, comparison, variable;
    };
    ComparisonRule placeComparisonRule(Point position);

    // QML for one BlockView per root block of the list, children of the item
    // with id `canvasId`, which is also their canvas space. Each view's
    // objectName is "block " followed by its block id.
    // Their value-picker requests arrive as valuePickerRequested, their drag
    // reports as dragStateReported and their trash drops as droppedOnTrash.
    static QByteArray rootBlockViews(const char* canvasId);
    // A whole document: a canvas of that size, "blockCanvas", holding the
    // root block views.
    static QByteArray canvasScene(int width, int height);
    // A whole document of that size holding the game's WorkspaceCanvas over
    // this workspace, with the palette taken to lie left of it (x < 0).
    static QByteArray workspaceCanvasScene(int width, int height);
    // Waits until every block of the workspace has measured its frame; false
    // when one never does.
    bool waitUntilMeasured();

signals:
    void valuePickerRequested(const QString& blockId);
    void dragStateReported(const QVariantMap& state, const QVariant& location);
    void droppedOnTrash(const QString& blockId);

private:
    WorkspaceController controller_;
    WorkspaceAdapter workspace_;
    BlockListModel blocks_;
};

} // namespace quorvane::testing
