// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/session/SceneViewModel.h"

#include "game/layout/RowPacking.h"
#include "game/session/BlockReadingOrder.h"

#include <algorithm>
#include <cmath>

namespace quorvane {
namespace {

// The box every block counts with around its position, measured or not.
constexpr Size blockBox{150.0, 90.0};
// How much of an unmeasured tree's spread counts: its leaves' boxes overlap.
constexpr double unmeasuredNarrowing = 0.72;
// Keeps the conversion of measured frames finite under a degenerate scale.
constexpr double smallestScale = 0.0001;

constexpr double smallestAvailableWidth = 556.0;
constexpr double horizontalMargins = 136.0;
constexpr double smallestUsableWidth = 420.0;
constexpr double wideFragmentShare = 2.0 / 3.0;
// A root this close to its place on both axes counts as already there.
constexpr double moveTolerance = 0.5;

Rect boxAround(Point position)
{
    return Rect(position.x - blockBox.width * 0.5, position.y - blockBox.height * 0.5, blockBox.width,
                blockBox.height);
}

Rect unite(const std::optional<Rect>& area, const Rect& rect)
{
    return area ? area->united(rect) : rect;
}

// The rows fill the usable width; every tree of one arrangement gets its own
// height, so the roots' reading order stays the order they were placed in.
RowPacking::Measures measuresFor(double availableWidth)
{
    const double usableWidth = std::max(availableWidth - horizontalMargins, smallestUsableWidth);
    return RowPacking::Measures{.gap = 34.0,
                                .usableWidth = usableWidth,
                                .wideLimit = usableWidth * wideFragmentShare,
                                .leftMargin = 68.0,
                                .firstRowTop = 110.0,
                                .rowGap = 56.0,
                                .stagger = 0.001};
}

std::vector<Size> sizesOf(const std::vector<SceneViewModel::RootAutoLayoutFragment>& fragments)
{
    std::vector<Size> sizes;
    for (const auto& fragment : fragments)
        sizes.push_back({fragment.bounds.width(), fragment.bounds.height()});
    return sizes;
}

struct Placement {
    Uuid rootID;
    Point newPosition;
};

} // namespace

void SceneViewModel::autoLayoutRootBlocks(bool withUndoCheckpoint)
{
    // The live blocks: their positions are current throughout.
    const WorkspaceModel snapshot = controller().workspace().get();
    WorkspaceModel::Blocks roots = snapshot.rootBlocks();
    sortBlocksInReadingOrder(roots);
    if (roots.size() < 2)
        return;

    std::vector<RootAutoLayoutFragment> fragments;
    for (const auto& root : roots)
        if (std::optional<RootAutoLayoutFragment> fragment = makeRootAutoLayoutFragment(snapshot, root->id()))
            fragments.push_back(*fragment);
    if (fragments.size() < 2)
        return;

    const RowPacking::Measures measures =
        measuresFor(std::max(smallestAvailableWidth, controller().viewportSize().get().width));
    const std::vector<Size> sizes = sizesOf(fragments);
    const std::vector<RowPacking::Row> rows = RowPacking::packRows(sizes, measures);

    // Each tree moves so that the top-left corner of its bounds lands on its place.
    std::vector<Placement> placements;
    for (const RowPacking::Placement& place : RowPacking::placeRows(rows, sizes, measures)) {
        const RootAutoLayoutFragment& fragment = fragments[place.index];
        placements.push_back({fragment.rootID,
                              Point{place.topLeft.x - fragment.bounds.minX() + fragment.rootPosition.x,
                                    place.topLeft.y - fragment.bounds.minY() + fragment.rootPosition.y}});
    }

    const bool anyMoves = std::ranges::any_of(placements, [&](const Placement& placement) {
        const auto block = snapshot.block(placement.rootID);
        if (!block)
            return false;
        const Point position = block->position().get();
        return std::abs(position.x - placement.newPosition.x) > moveTolerance
            || std::abs(position.y - placement.newPosition.y) > moveTolerance;
    });
    if (!anyMoves)
        return;
    if (withUndoCheckpoint)
        recordUndoCheckpoint();
    for (const Placement& placement : placements)
        controller().setBlockPosition(placement.rootID, placement.newPosition);
}

std::optional<SceneViewModel::RootAutoLayoutFragment>
SceneViewModel::makeRootAutoLayoutFragment(const WorkspaceModel& workspace, const Uuid& rootID) const
{
    const auto root = workspace.block(rootID);
    if (!root)
        return std::nullopt;
    const ViewportState viewport = controller().viewport().get();
    const double scale = std::max(viewport.scale, smallestScale);
    const Point rootPosition = root->position().get();

    WorkspaceModel::IDSet members = workspace.descendantBlockIDs(rootID);
    members.insert(rootID);
    std::optional<Rect> estimate;
    std::optional<Rect> measured;
    std::optional<Rect> rootFrame;
    for (const Uuid& memberID : members) {
        const auto member = workspace.block(memberID);
        if (!member)
            continue;
        estimate = unite(estimate, boxAround(member->position().get()));
        const Rect frame = member->blockPosition().get().frame;
        if (frame == Rect())
            continue; // not measured yet
        // The views measure in canvas coordinates.
        const Rect converted((frame.minX() - viewport.offset.x) / scale, (frame.minY() - viewport.offset.y) / scale,
                             frame.width() / scale, frame.height() / scale);
        measured = unite(measured, converted);
        if (memberID == rootID)
            rootFrame = converted;
    }

    Rect bounds;
    if (measured) {
        // The frames may lag behind the stored position; centre the root's
        // frame on the root.
        const Point shift = rootFrame ? Point{rootPosition.x - rootFrame->midX(), rootPosition.y - rootFrame->midY()}
                                      : Point{};
        const Rect shifted(measured->minX() + shift.x, measured->minY() + shift.y, measured->width(),
                           measured->height());
        bounds = shifted.united(boxAround(rootPosition));
    } else {
        bounds = *estimate;
        if (bounds.width() > blockBox.width) {
            const double width = std::max(bounds.width() * unmeasuredNarrowing, blockBox.width);
            bounds = Rect(rootPosition.x - width * 0.5, bounds.minY(), width, bounds.height());
        }
    }
    return RootAutoLayoutFragment{rootID, rootPosition, bounds};
}

std::vector<SceneViewModel::RootAutoLayoutRow>
SceneViewModel::makeRootAutoLayoutRows(const std::vector<RootAutoLayoutFragment>& fragments, double availableWidth)
{
    const RowPacking::Measures measures = measuresFor(availableWidth);
    std::vector<RootAutoLayoutRow> rows;
    for (RowPacking::Row& row : RowPacking::packRows(sizesOf(fragments), measures))
        rows.push_back({std::move(row.indices), row.width, row.height, measures.usableWidth});
    return rows;
}

} // namespace quorvane
