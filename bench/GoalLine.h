// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace quorvane {

// One goal of a benchmark run and the figure measured for it, as the line
// a script reads at the end of the run:
//   goal <name>: <figure> (goal <bound>) met|missed
// A figure that was not measured (not a number) misses its goal.
struct GoalLine {
    enum class Bound { AtMost, Below, AtLeast };

    std::string name;
    double figure = 0;
    Bound bound = Bound::AtMost;
    double limit = 0;
    // Written after each number: " ms", " MiB", "x".
    std::string unit;

    bool met() const;
    std::string text() const;
};

} // namespace quorvane
