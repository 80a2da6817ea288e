// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/swarm/PointCloudLayout.h"
#include "ui/swarm/PointCloudPNGShape2D.h"

#include <optional>
#include <string>

namespace quorvane {

// The two shapes of the reward screen's swarm: a grid over the place where
// the solved picture lay, which morphs into the level's illustration. Both
// are placed in the overlay's own frame; every frame is in window
// coordinates.
struct NarrativeSwarmShapes {
    using Rect = PointCloudLayout::Rect;

    // The world height the overlay's frame stands for; its width keeps the
    // frame's aspect.
    static constexpr float worldHeight = 3.5919123f;
    static constexpr const char* gridAssetName = "story/grid_mask";
    static constexpr float alphaThreshold = 0.2f;

    PointCloudPNGShape2D source;
    PointCloudPNGShape2D target;

    // The layout over the overlay's frame; none while the frame is unknown
    // or has no area.
    static std::optional<PointCloudLayout> layout(const std::optional<Rect>& overlayFrame);

    // Both shapes, or none until the overlay's frame, the solved picture's
    // frame and the illustration's frame and name are all known.
    static std::optional<NarrativeSwarmShapes> make(const std::optional<Rect>& overlayFrame,
                                                    const std::optional<Rect>& sourceImageFrame,
                                                    const std::optional<Rect>& illustrationFrame,
                                                    const std::optional<std::string>& illustrationAssetName);
};

} // namespace quorvane
