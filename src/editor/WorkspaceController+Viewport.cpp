// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/WorkspaceController.h"

#include <algorithm>
#include <cmath>

namespace quorvane {
namespace {

// The box every block counts with around its position, measured or not, so
// that content whose views have not been laid out yet still fits.
constexpr Size blockFootprint{260.0, 170.0};
constexpr double fitPadding = 100.0;
// A side of at most one point is no size at all.
constexpr double smallestExtent = 1.0;
// Keeps the conversion of measured frames finite under a degenerate scale.
constexpr double smallestConversionScale = 0.0001;

// Within the viewport's range. std::min and std::max hand a NaN straight
// through, so it is caught first and takes the upper limit.
double clampedScale(double scale)
{
    if (std::isnan(scale))
        return ViewportState::maximumScale;
    return std::max(std::min(scale, ViewportState::maximumScale), ViewportState::minimumScale);
}

double atLeastOne(double extent)
{
    return extent <= smallestExtent ? smallestExtent : extent;
}

} // namespace

void WorkspaceController::updateViewportSize(Size size)
{
    if (size.width > smallestExtent && size.height > smallestExtent)
        viewportSize_.set(size);
}

void WorkspaceController::pan(double dx, double dy)
{
    viewport_.modify([&](ViewportState& viewport) {
        viewport.offset.x += dx;
        viewport.offset.y += dy;
    });
}

void WorkspaceController::zoom(double newScale, Point anchor)
{
    viewport_.modify([&](ViewportState& viewport) {
        const double oldScale = viewport.scale;
        const double scale = clampedScale(newScale);
        viewport.scale = scale;
        if (scale == oldScale)
            return; // a zoom against a limit leaves the picture exactly where it was
        const double ratio = scale / oldScale;
        viewport.offset = Point{anchor.x - (anchor.x - viewport.offset.x) * ratio,
                                anchor.y - (anchor.y - viewport.offset.y) * ratio};
    });
}

void WorkspaceController::resetViewport()
{
    setViewport(ViewportState{});
}

void WorkspaceController::zoomToFit()
{
    if (const std::optional<Rect> bounds = contentBounds(workspace_.get().rootBlocks()))
        fitRect(*bounds, fitPadding);
    else
        resetViewport();
}

std::optional<Rect> WorkspaceController::contentBounds(const WorkspaceModel::Blocks& blocks) const
{
    const ViewportState& viewport = viewport_.get();
    const double scale = viewport.scale <= smallestConversionScale ? smallestConversionScale : viewport.scale;
    const Point offset = viewport.offset;
    // Measured frames are canvas rectangles taken under the current viewport.
    const auto inWorkspace = [&](const Rect& frame) {
        return Rect((frame.minX() - offset.x) / scale, (frame.minY() - offset.y) / scale, frame.width() / scale,
                    frame.height() / scale);
    };
    const auto isMeasured = [](const WorkspaceBlock& block) { return block.blockPosition().get().frame != Rect(); };

    const WorkspaceModel& model = workspace_.get();
    std::optional<Rect> bounds;
    for (const auto& block : blocks) {
        const Point position = block->position().get();
        Rect covered(position.x - blockFootprint.width / 2, position.y - blockFootprint.height / 2,
                     blockFootprint.width, blockFootprint.height);
        // Where the block was measured may lag behind where it now stands;
        // its subtree's frames move with it.
        Point shift;
        if (isMeasured(*block)) {
            const Rect frame = inWorkspace(block->blockPosition().get().frame);
            shift = Point{position.x - frame.midX(), position.y - frame.midY()};
        }
        WorkspaceModel::IDSet members = model.descendantBlockIDs(block->id());
        members.insert(block->id());
        for (const Uuid& memberID : members) {
            const auto member = model.block(memberID);
            if (!member || !isMeasured(*member))
                continue;
            Rect frame = inWorkspace(member->blockPosition().get().frame);
            frame.origin.x += shift.x;
            frame.origin.y += shift.y;
            covered = covered.united(frame);
        }
        bounds = bounds ? bounds->united(covered) : covered;
    }
    return bounds;
}

void WorkspaceController::fitRect(Rect rect, double padding)
{
    const double minX = rect.minX() - padding;
    const double minY = rect.minY() - padding;
    const double width = atLeastOne(rect.maxX() + padding - minX);
    const double height = atLeastOne(rect.maxY() + padding - minY);
    const double canvasWidth = atLeastOne(viewportSize_.get().width);
    const double canvasHeight = atLeastOne(viewportSize_.get().height);

    const double byHeight = canvasHeight / height;
    const double byWidth = canvasWidth / width;
    const double scale = clampedScale(byHeight < byWidth ? byHeight : byWidth);
    viewport_.modify([&](ViewportState& viewport) { viewport.scale = scale; });
    viewport_.modify([&](ViewportState& viewport) {
        viewport.offset = Point{(canvasWidth - width * scale) * 0.5 - minX * scale,
                                (canvasHeight - height * scale) * 0.5 - minY * scale};
    });
}

} // namespace quorvane
