// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlacedBlockScene.h"

#include "bridge/BridgeTestSupport.h"
#include "support/WaitBound.h"

#include <QTest>
#include <QtQml/qqml.h>

#include <stdexcept>

namespace quorvane::testing {

// Builds block workspaces in C++ and supplies the QML text that draws them. Blocks are placed and
// plugged through one controller, which both adapters are constructed from, so controller_ has to
// be declared before them. A test registers the scene as a singleton, loads one of the QML
// documents, and calls waitUntilMeasured before it relies on block frames.
PlacedBlockScene::PlacedBlockScene()
    : controller_(WorkspaceModel{}, ViewportState{}, WorkspaceController::defaultViewportSize, builtInDefinitions())
    , workspace_(controller_)
    , blocks_(controller_)
{
}

PlacedBlockScene::~PlacedBlockScene() = default;

void PlacedBlockScene::registerAsSingleton()
{
    // The QML engine does not take ownership of this object, so the scene must outlive an engine
    // that uses it.
    qmlRegisterSingletonInstance("Quorvane.Testing", 1, 0, "PlacedBlocks", this);
}

Uuid PlacedBlockScene::place(std::string_view kind, Point position)
{
    return placeBlock(controller_, kind, position);
}

void PlacedBlockScene::plug(const Uuid& child, const Uuid& parent, std::size_t socketIndex)
{
    if (!workspace_.createConnection(toQString(child), outputSocketText(controller_, child), toQString(parent),
                                     inputSocketText(controller_, parent, socketIndex)))
        throw std::logic_error("the controller refused a connection of the test scene");
}

PlacedBlockScene::ComparisonRule PlacedBlockScene::placeComparisonRule(Point position)
{
    // The inner blocks can both sit at {0, 0}, as a plugged block is drawn by its parent's socket.
    // Braces evaluate left to right, so the Color block is placed first and the variable last.
    const ComparisonRule rule{place("Color", position), place("Greater Than", {0, 0}), place("Variable X", {0, 0})};
    plug(rule.variable, rule.comparison, 0);
    plug(rule.comparison, rule.color, 0);
    return rule;
}

QByteArray PlacedBlockScene::rootBlockViews(const char* canvasId)
{
    // Only root blocks get a view of their own: a child is drawn, and
    // measured, by its parent's socket.
    return QByteArray(R"(
Repeater {
    model: PlacedBlocks.blocks
    delegate: Loader {
        id: rootSlot
        required property string blockId
        required property bool isRootBlock
        active: isRootBlock
        sourceComponent: BlockView {
            objectName: "block " + blockId
            blockId: rootSlot.blockId
            workspace: PlacedBlocks.workspace
            canvas: )") + canvasId + R"(
            onRequestValuePicker: (requested) => PlacedBlocks.valuePickerRequested(requested)
            onDragStateChanged: (state, location) => PlacedBlocks.dragStateReported(state, location)
            onDroppedOnTrash: (dropped) => PlacedBlocks.droppedOnTrash(dropped)
        }
    }
}
)";
}

QByteArray PlacedBlockScene::canvasScene(int width, int height)
{
    // The Rectangle's id must equal the name passed to rootBlockViews, since the views' canvas
    // property refers to it. The closing brace comes after the inserted views, which makes them
    // its children.
    return "import QtQuick\nimport Quorvane.UI\nimport Quorvane.Testing\n"
           "Rectangle { id: blockCanvas; width: "
        + QByteArray::number(width) + "; height: " + QByteArray::number(height)
        + "; color: ThemeColor.backgroundPrimary\n" + rootBlockViews("blockCanvas") + "}\n";
}

QByteArray PlacedBlockScene::workspaceCanvasScene(int width, int height)
{
    return "import QtQuick\nimport Quorvane.UI\nimport Quorvane.Testing\n"
           "Rectangle { width: "
        + QByteArray::number(width) + "; height: " + QByteArray::number(height)
        + "; color: ThemeColor.backgroundPrimary\n"
          "WorkspaceCanvas { anchors.fill: parent; workspace: PlacedBlocks.workspace; blocks: PlacedBlocks.blocks;"
          " isOverPalette: function (p) { return p.x < 0 } }\n}\n";
}

bool PlacedBlockScene::waitUntilMeasured()
{
    return waitFor(
        [this] {
            // Goes through plugged children as well as roots, so a child that its parent never
            // draws keeps the wait going. With no blocks placed the condition holds at once.
            for (const auto& [id, block] : controller_.workspace().get().blocks)
                if (block->blockPosition().get().frame.isEmpty())
                    return false;
            return true;
        },
        "every placed block measured by its view");
}

} // namespace quorvane::testing
