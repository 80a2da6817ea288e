// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelixBaseline.h"

#include "core/expression/EvaluationMath.h"
#include "game/levels/HelixSteps.h"

#include <cstddef>

namespace quorvane {

// Paints the cells straight from helixSteps, with nothing compiled beforehand. Each cell takes the
// color of the first step whose column matches and whose row range, both ends included, holds y.
void paintHelixDirectly(std::span<std::optional<BasicColor>> cells)
{
    using EvaluationMath::compare;
    using EvaluationMath::fromInteger;
    // Equals z * 256 + y * 16 + x, so x 3, y 2, z 1 is cell 291.
    std::size_t cell = 0;
    for (int z = 0; z < 16; ++z)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x, ++cell) {
                std::optional<BasicColor> color;
                for (const HelixStep& step : helixSteps)
                    if (compare(BooleanOperator::equals, fromInteger(x), step.x)
                        && compare(BooleanOperator::equals, fromInteger(z), step.z)
                        && compare(BooleanOperator::greaterThanOrEqual, fromInteger(y), step.firstRow)
                        && compare(BooleanOperator::lessThanOrEqual, fromInteger(y), step.lastRow)) {
                        color = step.color;
                        break;
                    }
                // Written even when empty, so repainting a used buffer leaves no old color.
                cells[cell] = color;
            }
}

} // namespace quorvane
