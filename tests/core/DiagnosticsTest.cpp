// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Diagnostics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane {
namespace {

// Each sink lives as long as its block, and print goes to the innermost one alive. "third" comes
// after the inner block has closed, so it reaches outer just if the inner sink put its predecessor
// back.
TEST(Diagnostics, ScopedSinksNestAndRestore)
{
    std::vector<std::string> outer;
    std::vector<std::string> inner;
    {
        Diagnostics::ScopedSink captureOuter([&](std::string_view line) { outer.emplace_back(line); });
        Diagnostics::print("first");
        {
            Diagnostics::ScopedSink captureInner([&](std::string_view line) { inner.emplace_back(line); });
            Diagnostics::print("second");
        }
        Diagnostics::print("third");
    }
    EXPECT_EQ(outer, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(inner, (std::vector<std::string>{"second"}));
}

} // namespace
} // namespace quorvane
