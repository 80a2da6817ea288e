// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/layout/RowPacking.h"

#include <algorithm>
#include <utility>

namespace quorvane {

// Packs boxes into rows by size, then turns the rows into corner points. placeRows takes the
// result of packRows and needs the same sizes again, because a row stores only indices into that
// list. Neither keeps state between calls, and an empty list gives no rows and no placements.
std::vector<RowPacking::Row> RowPacking::packRows(const std::vector<Size>& sizes, const Measures& measures)
{
    std::vector<Row> rows;
    Row current;
    const auto closeRow = [&] {
        rows.push_back(std::move(current));
        // The move copies the numbers and takes the indices; the reset gives the next row a clean
        // start.
        current = Row{};
    };
    for (std::size_t index = 0; index < sizes.size(); ++index) {
        const double width = std::max(sizes[index].width, 1.0);
        const double height = std::max(sizes[index].height, 1.0);
        if (!current.indices.empty()) {
            const double joinedWidth = current.width + measures.gap + width;
            // With gap 10 and usable width 100, boxes 40 and 50 wide join at exactly 100.
            if (width <= measures.wideLimit && joinedWidth <= measures.usableWidth) {
                current.indices.push_back(index);
                current.width = joinedWidth;
                current.height = std::max(current.height, height);
                continue;
            }
            closeRow();
        }
        current.indices.push_back(index);
        current.width = width;
        current.height = height;
        if (width > measures.wideLimit)
            closeRow();
    }
    if (!current.indices.empty())
        closeRow();
    return rows;
}

std::vector<RowPacking::Placement> RowPacking::placeRows(const std::vector<Row>& rows, const std::vector<Size>& sizes,
                                                         const Measures& measures)
{
    std::vector<Placement> placements;
    double rowTop = measures.firstRowTop;
    for (const Row& row : rows) {
        // A row wider than the usable width starts at the left margin instead of left of it.
        double cursor = std::max((measures.usableWidth - row.width) * 0.5, 0.0) + measures.leftMargin;
        for (std::size_t index : row.indices) {
            // The count runs across rows, so the third box sits two staggers down.
            const double top = rowTop + static_cast<double>(placements.size()) * measures.stagger;
            placements.push_back({index, Point{cursor, top}});
            // The box's own width, even below the 1 it counts with in packing.
            cursor += sizes[index].width + measures.gap;
        }
        rowTop += row.height + measures.rowGap;
    }
    return placements;
}

} // namespace quorvane
