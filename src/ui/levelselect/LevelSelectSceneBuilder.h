// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/levels/ColorGrid.h"
#include "game/levels/GameLevel.h"
#include "localization/L10n.h"
#include "ui/levelselect/LevelSelectCamera.h"
#include "ui/levelselect/LevelSelectSlot.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// Builds the 4 x 4 board of one chapter's levels: sixteen glass cubes, each
// with its level's thumbnail, star badge and lock, framed by one camera.
struct LevelSelectSceneBuilder {
    // The level a slot's node name stands for.
    struct NodeLevel {
        std::string levelID;
        L10n nameKey{};
        const ColorGrid* imageData = nullptr; // owned by the scene
    };

    // A built board and the tables that lead from a slot's node name back to
    // its level. The three tables have the same sixteen keys, the slot names.
    struct BuiltScene {
        std::int64_t chapter = 0;
        LevelSelectCamera camera;
        std::vector<LevelSelectSlot> levelSlots;
        std::map<std::string, ColorGrid> imageData;
        std::map<std::string, std::string> levelIDByNode;
        std::map<std::string, L10n> levelNameKeyByNode;

        // The level of a slot named "level_<n>". Any other name (a slot's
        // badge, lock or thumbnail among them) or a name the tables lack:
        // nothing.
        std::optional<NodeLevel> levelAtNode(std::string_view nodeName) const;
    };

    // The width and height the camera frames: the slots' outer extent.
    static constexpr double boardExtent = 3 * LevelSelectSlot::spacing + 1;

    // Slot i shows level (i mod count) of the chapter's levels, the
    // catalogue's stand-ins for a chapter still to come included, so its
    // page shows a board under its cover; the slot states come from the two
    // sets. A chapter with no level at all has no board: nothing.
    static std::optional<BuiltScene> build(std::int64_t chapter, const std::set<std::string>& completedLevelIDs,
                                           const std::set<std::string>& unlockedLevelIDs);
};

} // namespace quorvane
