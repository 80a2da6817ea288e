// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/expression/BasicColor.h"

#include <optional>
#include <span>

namespace quorvane {

// The practical limit for painting the "ch2-l16" helix: a loop written by
// hand for this one picture, testing each step's column and rows with the
// evaluator's own comparisons. cells holds 16 x 16 x 16 cells, x innermost.
void paintHelixDirectly(std::span<std::optional<BasicColor>> cells);

} // namespace quorvane
