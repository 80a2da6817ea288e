// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Geometry.h"

#include <cstddef>
#include <vector>

namespace quorvane {

// Arranges boxes (trees of blocks) left to right in rows, as the reference
// solutions' blueprints and the player's root arrangement both do, each
// with its own measures.
class RowPacking {
public:
    struct Measures {
        double gap = 0.0;         // between neighbours in a row
        double usableWidth = 0.0; // the widest a row may grow
        double wideLimit = 0.0;   // a box wider than this gets a row of its own
        double leftMargin = 0.0;  // added to the centred start of every row
        double firstRowTop = 0.0;
        double rowGap = 0.0;      // between a row's tallest box and the next row
        // Added per box placed, over all rows, so that no two boxes share a
        // top and the reading order of their blocks never rests on a tie.
        double stagger = 0.0;
    };

    // Box indices ascending, the packed width (gaps included) and the tallest height.
    struct Row {
        std::vector<std::size_t> indices;
        double width = 0.0;
        double height = 0.0;
    };

    // Greedy, in box order: a box joins the current row when it is not wide
    // and the row with a gap and the box stays within the usable width
    // (exactly reaching it still fits); a wide box closes its row at once.
    // Each box counts at least 1 x 1.
    static std::vector<Row> packRows(const std::vector<Size>& sizes, const Measures& measures);

    // The top-left corner of every box of the rows, in placement order: each
    // row centred in the usable width, moved right by the left margin.
    struct Placement {
        std::size_t index;
        Point topLeft;
    };
    static std::vector<Placement> placeRows(const std::vector<Row>& rows, const std::vector<Size>& sizes,
                                            const Measures& measures);
};

} // namespace quorvane
