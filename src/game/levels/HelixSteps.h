// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/expression/BasicColor.h"

#include <array>

namespace quorvane {

// One step of the "ch2-l16" helix: a column (x, z) painted over two rows.
struct HelixStep {
    BasicColor color;
    int x;
    int z;
    int firstRow;
    int lastRow;
};

// The helix as a table rather than the trigonometry that once produced it:
// steps 6 and 12 land on z 7 only because a sine comes out a hair below zero,
// which a recomputation on another math library need not reproduce. The
// target picture and the reference solution both read this table.
inline constexpr std::array<HelixStep, 16> helixSteps{{
    {BasicColor::red, 13, 8, 0, 1},
    {BasicColor::orange, 10, 12, 1, 2},
    {BasicColor::yellow, 5, 12, 2, 3},
    {BasicColor::green, 3, 8, 3, 4},
    {BasicColor::lime, 5, 3, 4, 5},
    {BasicColor::coral, 10, 3, 5, 6},
    {BasicColor::teal, 13, 7, 6, 7},
    {BasicColor::cyan, 10, 12, 7, 8},
    {BasicColor::blue, 5, 12, 8, 9},
    {BasicColor::indigo, 3, 8, 9, 10},
    {BasicColor::purple, 5, 3, 10, 11},
    {BasicColor::pink, 10, 3, 11, 12},
    {BasicColor::brown, 13, 7, 12, 13},
    {BasicColor::gray, 10, 12, 13, 14},
    {BasicColor::black, 5, 12, 14, 15},
    {BasicColor::white, 3, 8, 15, 15},
}};

} // namespace quorvane
