// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Geometry.h"
#include "core/Observed.h"
#include "core/Scheduler.h"
#include "core/Uuid.h"
#include "core/catalogue/BlockDefinition.h"
#include "core/expression/ConditionProgram.h"
#include "core/expression/RulePaintCache.h"
#include "core/workspace/WorkspaceModel.h"
#include "editor/UndoManager.h"
#include "editor/WorkspaceController.h"
#include "game/levels/ColorGrid.h"
#include "game/session/HintResult.h"
#include "game/solutions/WorkspaceBlueprint.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The session of the level being played: it owns the level's workspace
// controller and undo history, turns the player's Color rules into a picture,
// loads a level's starting workspace, tells whether the player changed it,
// drops blocks from the palette, answers hint requests and arranges the root
// blocks on request. One object serves every level for the life of the
// window; a level load resets what belongs to the level.
//
// Observation: every field is an Observed. A write of an equal value is
// stored silently; any other write notifies. Equality is identity for the
// controller and the undo manager and value equality for the rest, except
// that paletteDropTarget and activeHint notify on every write.
//
// Deferred work (fitting the viewport once the canvas is laid out) goes
// through the scheduler, which must outlive the view model; a task that runs
// after the view model is gone does nothing. Single-threaded, like the model.
class SceneViewModel {
public:
    using BlockDefinitions = WorkspaceController::BlockDefinitions;

    // The socket of a placed block over which a palette drag hovers.
    struct PaletteDropTarget {
        Uuid parentBlockID;
        Uuid socketID;

        friend bool operator==(const PaletteDropTarget&, const PaletteDropTarget&) = default;
    };

    // One root block's tree as the arrangement sees it: the area it covers,
    // in workspace coordinates, and where its root stood when measured.
    struct RootAutoLayoutFragment {
        Uuid rootID;
        Point rootPosition;
        Rect bounds;
    };

    // One row of the arrangement: fragment indices from left to right, the
    // packed width (gaps included), the tallest fragment's height and the
    // width the rows are packed into.
    struct RootAutoLayoutRow {
        std::vector<std::size_t> fragmentIndices;
        double width = 0.0;
        double height = 0.0;
        double usableWidth = 0.0;
    };

    // A frame is usable for converting and fitting once both sides exceed this.
    static constexpr double minimumUsableCanvasExtent = 50.0;

    // An empty workspace with the default viewport (offset (0, 0), scale 1,
    // size 1000 x 800), no block definitions, a fresh undo manager and an
    // invalid picture cache. Notifies no one.
    explicit SceneViewModel(Scheduler& scheduler);
    ~SceneViewModel();
    SceneViewModel(const SceneViewModel&) = delete;
    SceneViewModel& operator=(const SceneViewModel&) = delete;

    // --- Observed state

    // Never null: the setters refuse a null object (std::invalid_argument).
    WorkspaceController& controller() const noexcept { return *controller_.get(); }
    const Observed<std::unique_ptr<WorkspaceController>>& controllerProperty() const noexcept { return controller_; }
    void setController(std::unique_ptr<WorkspaceController> controller);

    UndoManager& undoManager() const noexcept { return *undoManager_.get(); }
    const Observed<std::unique_ptr<UndoManager>>& undoManagerProperty() const noexcept { return undoManager_; }
    void setUndoManager(std::unique_ptr<UndoManager> undoManager);

    // The canvas panel in window coordinates; the game screen reports it
    // through fitToContentIfPending, which also tells the controller its size.
    const Observed<Rect>& canvasGlobalFrame() const noexcept { return canvasGlobalFrame_; }
    void setCanvasGlobalFrame(Rect frame) { canvasGlobalFrame_.set(frame); }

    // The block most recently dropped from the palette, until the game screen
    // has played its placement effect and clears it.
    const Observed<std::optional<Uuid>>& lastAddedBlockID() const noexcept { return lastAddedBlockID_; }
    void setLastAddedBlockID(std::optional<Uuid> blockID) { lastAddedBlockID_.set(blockID); }

    // Every write notifies, equal or not.
    const Observed<std::optional<PaletteDropTarget>>& paletteDropTarget() const noexcept { return paletteDropTarget_; }
    void setPaletteDropTarget(std::optional<PaletteDropTarget> target);

    // The pointer of a palette drag, in window coordinates.
    const Observed<std::optional<Point>>& dragPreviewLocation() const noexcept { return dragPreviewLocation_; }
    void setDragPreviewLocation(std::optional<Point> location) { dragPreviewLocation_.set(location); }

    const Observed<std::optional<BlockDefinition>>& draggingDefinition() const noexcept { return draggingDefinition_; }
    void setDraggingDefinition(std::optional<BlockDefinition> definition)
    {
        draggingDefinition_.set(std::move(definition));
    }

    const Observed<Rect>& paletteGlobalFrame() const noexcept { return paletteGlobalFrame_; }
    void setPaletteGlobalFrame(Rect frame) { paletteGlobalFrame_.set(frame); }

    // The names of the definitions the level offers; none means all of them.
    const Observed<std::optional<std::set<std::string>>>& visiblePaletteBlockNames() const noexcept
    {
        return visiblePaletteBlockNames_;
    }
    void setVisiblePaletteBlockNames(std::optional<std::set<std::string>> names)
    {
        visiblePaletteBlockNames_.set(std::move(names));
    }

    // The last hint requested for the level, until the game screen clears it.
    // Every write notifies, equal or not.
    const Observed<std::optional<HintResult>>& activeHint() const noexcept { return activeHint_; }
    void setActiveHint(std::optional<HintResult> hint);

    // The last picture evaluated, and the controller's workspaceVersion it
    // belongs to (-1: none). The picture starts with no layers.
    const Observed<ColorGrid>& cachedCubeColors() const noexcept { return cachedCubeColors_; }
    void setCachedCubeColors(ColorGrid grid) { cachedCubeColors_.set(std::move(grid)); }
    const Observed<std::int64_t>& cachedCubeColorsVersion() const noexcept { return cachedCubeColorsVersion_; }
    void setCachedCubeColorsVersion(std::int64_t version) { cachedCubeColorsVersion_.set(version); }

    const Observed<bool>& currentLevelIs3D() const noexcept { return currentLevelIs3D_; }
    // Stores the flag and, unless the cache is already invalid, invalidates
    // the picture so that the next read evaluates with the new layer count.
    void setCurrentLevelIs3D(bool is3D);

    // The canonical bytes of the workspace as the level was loaded or restarted.
    const Observed<std::optional<std::string>>& sessionBaselineFingerprint() const noexcept
    {
        return sessionBaselineFingerprint_;
    }
    void setSessionBaselineFingerprint(std::optional<std::string> fingerprint)
    {
        sessionBaselineFingerprint_.set(std::move(fingerprint));
    }

    // A fit to the content is owed as soon as the canvas has a usable frame.
    const Observed<bool>& pendingFitToContentAfterCanvasLayout() const noexcept
    {
        return pendingFitToContentAfterCanvasLayout_;
    }
    void setPendingFitToContentAfterCanvasLayout(bool pending) { pendingFitToContentAfterCanvasLayout_.set(pending); }

    // --- The picture

    // The colour of every cell: the first Color root block, in reading order
    // (top to bottom, then left to right, then by identifier text), whose
    // condition holds there; empty where none holds. Only root blocks whose
    // registered definition makes a Color node take part, so a Color block
    // seated in a socket paints nothing. Always 16 layers; a 2D level
    // evaluates layer 0 and leaves the others empty. The rules are compiled
    // once (compileColorGrid) and every cell is painted from that; rules
    // that do not compile are evaluated cell by cell.
    ColorGrid evaluateColorGrid(const WorkspaceModel& workspace, bool is3D) const;

    // The same picture asked of ASTBooleanEvaluator cell by cell, each rule's
    // condition walked afresh every time: the reference the compiled path
    // answers to, kept for tests and benchmarks.
    ColorGrid evaluateColorGridPerCell(const WorkspaceModel& workspace, bool is3D) const;

    // The Color roots' rules in reading order, compiled for the picture's
    // cells: 16 x 16 x 16, or the single layer of a flat level. Nothing for
    // a node table hostile enough to stop the evaluator's walks part way.
    std::optional<ConditionProgram> compileColorGrid(const WorkspaceModel& workspace, bool is3D) const;

    // The picture of the current workspace, evaluated again only when the
    // controller's workspaceVersion differs from the cached picture's; then
    // only the rules whose nodes changed are compiled and painted again
    // (RulePaintCache), the picture the same as evaluateColorGrid's.
    const ColorGrid& currentCubeColors();

    // --- Loading a level and unsaved changes

    // The level's palette (by its id and the completed levels); a drag of a
    // block the new palette no longer offers ends.
    void applyLevelPalette(std::string_view levelID, const std::set<std::string>& completedLevelIDs);

    // Starts the level from a detached copy of workspace, or from an empty
    // workspace when the copy does not fit the registered definitions (see
    // isWorkspaceConsistent). The viewport is reset, the undo history
    // cleared, a fit to the content requested and, when asked, the loaded
    // workspace becomes the unsaved-changes baseline.
    void applySavedWorkspace(const WorkspaceModel& workspace, bool recordBaseline);

    // Starts the level from an empty workspace and makes it the baseline.
    void captureSessionBaseline();

    // Whether the workspace's canonical content differs from the baseline.
    // Without a baseline: whether it holds any block. A workspace that has no
    // canonical form counts as changed.
    bool hasUnsavedChanges() const;

    // --- Undo checkpoints and fitting the viewport

    // A copy sharing no block with workspace, made through its JSON form;
    // nothing when it has none (a non-finite number). The reference for the
    // copies the history keeps (WorkspaceCopy::make), which equal it.
    static std::optional<WorkspaceModel> jsonRoundTrip(const WorkspaceModel& workspace);

    // Records a copy of the current workspace in the undo history, the
    // document jsonRoundTrip gives; a workspace without a JSON form records
    // nothing. The first snapshot the history lets go is kept until the next
    // checkpoint, whose copy is made in its memory; the others, and what
    // that copy leaves of the one kept before, are destroyed on the
    // scheduler's next turn, outside the edit.
    void recordUndoCheckpoint();

    // Puts back the document before the last checkpoint (undo) or the one
    // the last undo replaced (redo), keeping a copy of the current workspace
    // on the other stack; the block count and the node version follow.
    // False, with nothing changed, when there is no such document or the
    // current workspace has no JSON form.
    bool undo();
    bool redo();

    // The action to install as the controller's undo checkpoint: it records a
    // checkpoint while this view model exists and does nothing afterwards.
    std::function<void()> undoCheckpointAction();

    // After a load: fits now when the canvas frame is usable, otherwise owes
    // the fit until fitToContentIfPending reports a usable frame. An empty
    // workspace drops any fit owed.
    void requestFitToContent();

    // Fits the viewport to the content now and once more on the scheduler's
    // next turn (the canvas may have settled its layout by then).
    void scheduleOnMain();

    // Takes the canvas panel's new frame (window coordinates): stores it,
    // hands its size to the controller and, when a fit is owed and the frame
    // is usable, runs scheduleOnMain on the next turn.
    void fitToContentIfPending(Rect canvasFrame);

    // --- Dropping blocks from the palette

    // The registered definitions the level offers, in the registry's order.
    std::vector<BlockDefinition> paletteBlockDefinitions() const;

    // Drops a new block of the definition at a window point inside the
    // canvas frame: records an undo checkpoint, adds the block with a fresh
    // node at the matching workspace point, marks it as the last added block
    // and, when the drag hovered a socket, connects it there (a refused
    // connection leaves it a root block). A point outside the canvas frame
    // changes nothing.
    void addBlockFromPalette(const BlockDefinition& definition, Point dropPoint);

    // The drag pointer in canvas coordinates; nothing without a pointer or a
    // usable canvas frame.
    std::optional<Point> dragPreviewLocationInCanvas() const;

    // --- The reference workspace of a level

    // Replays the blueprint into a throw-away controller that shares this
    // session's block definitions: a node and a block per blueprint block, then the
    // connections in order. Nothing when a definition name is unknown, a
    // value does not fit its block, a connection names an unknown key, a
    // child has no output socket, an input index is out of range or the
    // controller refuses a connection. The session itself is left untouched.
    std::optional<WorkspaceModel> buildReferenceWorkspace(const WorkspaceBlueprint& blueprint) const;

    // --- Hints

    // Compares the player's workspace with the level's reference solution,
    // built afresh, and stores the answer in activeHint. Does nothing while
    // a hint is held, for a level without a solution, or when the solution
    // cannot be built from the registered definitions.
    void requestHint(std::string_view levelID);

    // --- Arranging the root blocks

    // Packs the root blocks' trees, in reading order, into centred rows that
    // fit the canvas width, and moves each root (its tree follows). When no
    // root would move by more than half a point nothing is written and no
    // checkpoint is recorded; otherwise one checkpoint precedes the moves
    // when asked for. Fewer than two roots: nothing happens.
    void autoLayoutRootBlocks(bool withUndoCheckpoint);

    // The area the root's tree covers: the measured frames of its blocks
    // (moved so that the root's frame is centred on the root) joined with a
    // 150 x 90 box around the root, or, with nothing measured, the boxes of
    // all its blocks, narrowed about the root. Nothing for an unknown root.
    std::optional<RootAutoLayoutFragment> makeRootAutoLayoutFragment(const WorkspaceModel& workspace,
                                                                     const Uuid& rootID) const;

    // Greedy packing in fragment order into rows of at most the usable width
    // (available width less the margins, at least 420); a fragment wider than
    // two thirds of it gets a row of its own.
    static std::vector<RootAutoLayoutRow> makeRootAutoLayoutRows(const std::vector<RootAutoLayoutFragment>& fragments,
                                                                 double availableWidth);

private:
    using WeakTask = std::function<void(SceneViewModel&)>;

    // A scheduler task that runs action on this view model if it still exists.
    Scheduler::Task whileAlive(WeakTask action);
    bool hasUsableCanvasFrame() const;
    bool restoreFromHistory(bool redo);
    // The picture of the current workspace into cachedCubeColors.
    void refreshCachedCubeColors();
    void disposeLater(std::vector<WorkspaceModel> documents);
    // Puts a loaded workspace in place, or clears the document when there is
    // none: viewport reset, document, block count, node version, empty undo
    // history.
    void replaceWorkspace(std::optional<WorkspaceModel> workspace);
    // The parent's input socket with that id, or a socket carrying only the
    // id, which the controller refuses for itself.
    Socket dropTargetSocket(const PaletteDropTarget& target) const;

    Scheduler& scheduler_;
    Observed<std::unique_ptr<WorkspaceController>> controller_;
    Observed<std::unique_ptr<UndoManager>> undoManager_;
    Observed<Rect> canvasGlobalFrame_;
    Observed<std::optional<Uuid>> lastAddedBlockID_;
    Observed<std::optional<PaletteDropTarget>> paletteDropTarget_;
    Observed<std::optional<Point>> dragPreviewLocation_;
    Observed<std::optional<BlockDefinition>> draggingDefinition_;
    Observed<Rect> paletteGlobalFrame_;
    Observed<std::optional<std::set<std::string>>> visiblePaletteBlockNames_;
    Observed<std::optional<HintResult>> activeHint_;
    Observed<ColorGrid> cachedCubeColors_;
    Observed<std::int64_t> cachedCubeColorsVersion_{-1};
    Observed<bool> currentLevelIs3D_{true};
    Observed<std::optional<std::string>> sessionBaselineFingerprint_;
    Observed<bool> pendingFitToContentAfterCanvasLayout_{false};
    // The snapshot the history last let go; only its entries' memory counts.
    WorkspaceModel recycledSnapshot_;
    // What each rule of the cached picture painted, for the next picture.
    RulePaintCache paintedRules_;

    // Deferred tasks hold this weakly: it dies with the view model.
    std::shared_ptr<SceneViewModel*> self_;
};

} // namespace quorvane
