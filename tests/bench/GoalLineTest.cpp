// SPDX-License-Identifier: GPL-3.0-or-later
// The goal lines a script reads at the end of a benchmark run: their exact
// form, and met or missed on each side of every kind of bound.
#include "GoalLine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quorvane {
namespace {

using Bound = GoalLine::Bound;

struct Case {
    GoalLine goal;
    const char* line;
};

TEST(GoalLineTest, ReadsAsAScriptExpects)
{
    const Case cases[] = {
        {{"open-ch2-l16", 2512.34, Bound::AtMost, 1000, " ms"},
         "goal open-ch2-l16: 2512.3 ms (goal <= 1000 ms) missed"},
        {{"model-edit", 3.0, Bound::AtMost, 3, "x"}, "goal model-edit: 3.0x (goal <= 3x) met"},
        // Judged as printed, to the tenth.
        {{"model-edit", 3.04, Bound::AtMost, 3, "x"}, "goal model-edit: 3.0x (goal <= 3x) met"},
        {{"model-edit", 3.06, Bound::AtMost, 3, "x"}, "goal model-edit: 3.1x (goal <= 3x) missed"},
        {{"edit-call", 5.0, Bound::Below, 5, " ms"}, "goal edit-call: 5.0 ms (goal < 5 ms) missed"},
        {{"edit-call", 0.7, Bound::Below, 5, " ms"}, "goal edit-call: 0.7 ms (goal < 5 ms) met"},
        {{"json-round-trip", 139.27, Bound::AtLeast, 20, "x"}, "goal json-round-trip: 139.3x (goal >= 20x) met"},
        {{"json-round-trip", 19.9, Bound::AtLeast, 20, "x"}, "goal json-round-trip: 19.9x (goal >= 20x) missed"},
        {{"memory-ch2-l16", 348.0, Bound::AtMost, 300, " MiB"},
         "goal memory-ch2-l16: 348.0 MiB (goal <= 300 MiB) missed"},
        // A probe that failed gave no figure: never met.
        {{"frame-cpu", std::nan(""), Bound::AtMost, 2, "x"}, "goal frame-cpu: not measured (goal <= 2x) missed"},
        {{"json-round-trip", std::nan(""), Bound::AtLeast, 20, "x"},
         "goal json-round-trip: not measured (goal >= 20x) missed"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.line);
        EXPECT_EQ(each.goal.text(), each.line);
    }
}

} // namespace
} // namespace quorvane
