// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace quorvane::EmptyCellWireframe {

// The twelve edges of the 0.8 cube around a cell's centre, as a line list:
// the back square, the front square, then the four edges joining them.
inline constexpr float halfSide = 0.4f;

inline constexpr std::array<std::array<float, 3>, 8> vertices{{
    {-halfSide, -halfSide, -halfSide},
    {halfSide, -halfSide, -halfSide},
    {halfSide, halfSide, -halfSide},
    {-halfSide, halfSide, -halfSide},
    {-halfSide, -halfSide, halfSide},
    {halfSide, -halfSide, halfSide},
    {halfSide, halfSide, halfSide},
    {-halfSide, halfSide, halfSide},
}};

inline constexpr std::array<std::uint32_t, 24> lineIndices{
    0, 1, 1, 2, 2, 3, 3, 0, // back
    4, 5, 5, 6, 6, 7, 7, 4, // front
    0, 4, 1, 5, 2, 6, 3, 7, // joining
};

} // namespace quorvane::EmptyCellWireframe
