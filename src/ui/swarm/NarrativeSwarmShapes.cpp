// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/swarm/NarrativeSwarmShapes.h"

namespace quorvane {
namespace {

// Turns window rectangles into the pair of pictures a swarm morphs between. make() first has
// layout() map the overlay's frame onto a world of fixed height, then passes that mapping to
// shapeOver() for each picture, so both shapes share one scale and origin at depth 0. An absent
// input yields nullopt, never a pair with one half filled.
PointCloudPNGShape2D shapeOver(const PointCloudLayout& layout, std::string assetName,
                               const PointCloudLayout::Rect& frame)
{
    const auto [width, height] = layout.normalizedScale(frame);
    return {std::move(assetName), layout.normalizedCenter(0.0f, frame), width, height, 0.0f,
            NarrativeSwarmShapes::alphaThreshold};
}

} // namespace

std::optional<PointCloudLayout> NarrativeSwarmShapes::layout(const std::optional<Rect>& overlayFrame)
{
    // Written as !(x > 0) so that a NaN size is refused too, which x <= 0 would let through.
    if (!overlayFrame || !(overlayFrame->width > 0) || !(overlayFrame->height > 0))
        return std::nullopt;
    // A frame less than a point high would stretch the world without bound.
    const double height = overlayFrame->height > 1 ? overlayFrame->height : 1;
    // A 1600 by 800 overlay becomes 3.5919123 * 2 = 7.1838246 wide, so horizontal and vertical
    // distances keep the same scale.
    const float width = float(worldHeight * overlayFrame->width / height);
    return PointCloudLayout{*overlayFrame, {width, worldHeight}, {0, 0, 0}};
}

std::optional<NarrativeSwarmShapes> NarrativeSwarmShapes::make(const std::optional<Rect>& overlayFrame,
                                                               const std::optional<Rect>& sourceImageFrame,
                                                               const std::optional<Rect>& illustrationFrame,
                                                               const std::optional<std::string>& illustrationAssetName)
{
    const std::optional<PointCloudLayout> placed = layout(overlayFrame);
    if (!placed || !sourceImageFrame || !illustrationFrame || !illustrationAssetName)
        return std::nullopt;
    return NarrativeSwarmShapes{shapeOver(*placed, gridAssetName, *sourceImageFrame),
                                shapeOver(*placed, *illustrationAssetName, *illustrationFrame)};
}

} // namespace quorvane
