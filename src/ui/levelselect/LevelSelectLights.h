// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/expression/BasicColor.h"
#include "ui/levelselect/BoardVector.h"

#include <array>
#include <optional>

namespace quorvane {

// Which lights reach which nodes of the level board. A light reaches a node
// when their masks share a bit: the key lights reach the glass and the open
// levels' thumbnails, the glass light the glass alone, and nothing reaches a
// locked thumbnail or the badge, lock and overlay nodes (which draw unlit).
namespace BoardMask {
inline constexpr int keyLights = 1;
inline constexpr int unlit = 2;
inline constexpr int glassLight = 4;
inline constexpr int slotGlass = 5;       // keyLights | glassLight
inline constexpr int openThumbnail = 3;   // keyLights | unlit
inline constexpr int lockedThumbnail = 2; // unlit
} // namespace BoardMask

struct LevelSelectLight {
    enum class Kind { directional, ambient };
    Kind kind = Kind::directional;
    double intensity = 0; // 1000 is the renderer's standard light
    RGBComponents color;
    int mask = 0;
    std::optional<BoardVector> position;
    std::optional<BoardVector> eulerAngles; // radians
};

inline const std::array<LevelSelectLight, 5> levelSelectLights{{
    {LevelSelectLight::Kind::directional, 300, {1, 1, 1}, BoardMask::keyLights, BoardVector{0, 0, 12}, BoardVector{0, 0, 0}},
    {LevelSelectLight::Kind::directional, 200, {0.92, 0.92, 0.92}, BoardMask::keyLights, BoardVector{-8, 4, 8},
     BoardVector{-0.35, -0.85, 0}},
    {LevelSelectLight::Kind::directional, 150, {0.92, 0.95, 1.0}, BoardMask::keyLights, BoardVector{0, 6, -8},
     BoardVector{0.4, 3.1, 0}},
    {LevelSelectLight::Kind::ambient, 200, {0.72, 0.72, 0.72}, BoardMask::keyLights, std::nullopt, std::nullopt},
    {LevelSelectLight::Kind::directional, 60, {1, 1, 1}, BoardMask::glassLight, BoardVector{0, 0, 10}, BoardVector{0, 0, 0}},
}};

// The uniform gray the board's surroundings reflect, and how strongly.
inline constexpr double environmentGray = 0.55;
inline constexpr double environmentIntensity = 0.45;

} // namespace quorvane
