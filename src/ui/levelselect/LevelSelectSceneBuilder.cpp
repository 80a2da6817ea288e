// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/levelselect/LevelSelectSceneBuilder.h"

namespace quorvane {

// Turns one chapter's levels into sixteen slots plus three lookup tables, and leads a clicked
// node's name back to its level. build fills the slots and tables in the same loop under the same
// names, so levelAtNode can join the tables by one key. The finished scene holds copies of the
// ids, name keys and grids, so lookups no longer need the catalogue.
std::optional<LevelSelectSceneBuilder::NodeLevel>
LevelSelectSceneBuilder::BuiltScene::levelAtNode(std::string_view nodeName) const
{
    if (!nodeName.starts_with("level_"))
        return std::nullopt;
    const std::string name(nodeName);
    const auto grid = imageData.find(name);
    const auto id = levelIDByNode.find(name);
    const auto nameKey = levelNameKeyByNode.find(name);
    if (grid == imageData.end() || id == levelIDByNode.end() || nameKey == levelNameKeyByNode.end())
        return std::nullopt;
    // The grid pointer refers into this scene's own map, so the result must not outlive the scene.
    return NodeLevel{id->second, nameKey->second, &grid->second};
}

std::optional<LevelSelectSceneBuilder::BuiltScene>
LevelSelectSceneBuilder::build(std::int64_t chapter, const std::set<std::string>& completedLevelIDs,
                               const std::set<std::string>& unlockedLevelIDs)
{
    const std::vector<GameLevel> levels = GameLevel::levelsInChapter(chapter);
    if (levels.empty())
        return std::nullopt;

    BuiltScene scene;
    scene.chapter = chapter;
    scene.camera = LevelSelectCamera::make(boardExtent, boardExtent);
    scene.levelSlots.reserve(LevelSelectSlot::count);
    for (int index = 0; index < LevelSelectSlot::count; ++index) {
        // With 6 levels, slots 0 to 5 show them in order, slot 6 starts over and slot 15 shows
        // levels[3]. The empty check above keeps the modulo from dividing by zero.
        const GameLevel& level = levels[std::size_t(index) % levels.size()];
        LevelSelectSlot slot;
        slot.name = LevelSelectSlot::nameOf(index);
        slot.levelID = level.id;
        slot.nameKey = level.nameKey;
        slot.position = LevelSelectSlot::positionOf(index);
        slot.completed = completedLevelIDs.contains(level.id);
        slot.unlocked = unlockedLevelIDs.contains(level.id);
        slot.thumbnail = LevelThumbnail::make(level.targetGrid);
        scene.imageData[slot.name] = level.targetGrid;
        scene.levelIDByNode[slot.name] = level.id;
        scene.levelNameKeyByNode[slot.name] = level.nameKey;
        scene.levelSlots.push_back(std::move(slot));
    }
    return scene;
}

} // namespace quorvane
