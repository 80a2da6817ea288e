// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/expression/BasicColor.h"
#include "game/solutions/BooleanExpr.h"

namespace quorvane {

// One rule of a reference solution: the colour a cell takes where the
// condition holds. In a rule list the first rule that holds wins.
struct ColorRule {
    BasicColor color;
    BooleanExpr condition;
};

} // namespace quorvane
