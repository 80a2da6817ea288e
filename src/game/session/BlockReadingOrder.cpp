// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/session/BlockReadingOrder.h"

#include <algorithm>

namespace quorvane {

// Each key decides only when the ones before it tie. With points as (x, y), (5, 10) precedes (2,
// 20) by height, and (2, 10) precedes (5, 10) by x.
bool blockReadingOrder(const WorkspaceBlock& a, const WorkspaceBlock& b)
{
    const Point pa = a.position().get();
    const Point pb = b.position().get();
    if (pa.y != pb.y)
        return pa.y < pb.y;
    if (pa.x != pb.x)
        return pa.x < pb.x;
    // Identifiers order like their upper-case texts.
    return a.id() < b.id();
}

void sortBlocksInReadingOrder(WorkspaceModel::Blocks& blocks)
{
    std::ranges::stable_sort(blocks, [](const auto& a, const auto& b) { return blockReadingOrder(*a, *b); });
}

} // namespace quorvane
