// SPDX-License-Identifier: GPL-3.0-or-later
#include "GoalLine.h"

#include <cmath>
#include <cstdio>

namespace quorvane {

namespace {

// Judges a measured figure against its limit and prints both with the verdict. met() rounds to the
// one decimal that text() prints, so number and verdict agree.
std::string formatted(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

bool GoalLine::met() const
{
    if (std::isnan(figure))
        return false;
    // As printed: the line never reads "3.0x (goal <= 3x) missed".
    const double shown = std::round(figure * 10) / 10;
    // With a limit of 3, a figure of 3.04 is shown as 3.0 and meets AtMost, while 3.06 becomes 3.1
    // and misses. Below needs 2.9 or less as shown.
    switch (bound) {
    case Bound::AtMost:
        return shown <= limit;
    case Bound::Below:
        return shown < limit;
    case Bound::AtLeast:
        return shown >= limit;
    }
    return false;
}

std::string GoalLine::text() const
{
    const char* comparison = bound == Bound::AtMost ? "<= " : bound == Bound::Below ? "< " : ">= ";
    const std::string measured = std::isnan(figure) ? "not measured" : formatted("%.1f", figure) + unit;
    return "goal " + name + ": " + measured + " (goal " + comparison + formatted("%g", limit) + unit + ") "
        + (met() ? "met" : "missed");
}

} // namespace quorvane
