// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/workspace/SocketTarget.h"

#include <gtest/gtest.h>

#include <optional>
#include <unordered_set>

namespace quorvane {
namespace {

Uuid idFor(std::uint8_t tag)
{
    Uuid::Bytes bytes{};
    bytes.fill(tag);
    return Uuid(bytes);
}

TEST(SocketTarget, OnlyTheWholePairNamesOneSocket)
{
    // Blocks of one kind share socket identifiers: the same socket on two
    // blocks is two targets, the same pair twice is one.
    const Uuid socket = idFor(9);
    std::unordered_set<SocketTarget> targets{{idFor(1), socket}, {idFor(2), socket}, {idFor(1), socket}};
    EXPECT_EQ(targets.size(), 2u);
    EXPECT_TRUE(targets.contains({idFor(2), socket}));
    EXPECT_FALSE(targets.contains({idFor(3), socket}));
    EXPECT_NE((SocketTarget{idFor(1), socket}), (SocketTarget{idFor(1), idFor(8)}));
}

TEST(SocketTarget, AbsentTargetsEqualEachOtherAndNoPresentOne)
{
    const std::optional<SocketTarget> none;
    const std::optional<SocketTarget> present = SocketTarget{idFor(1), idFor(2)};
    EXPECT_EQ(none, std::optional<SocketTarget>());
    EXPECT_NE(none, present);
    EXPECT_EQ(present, (SocketTarget{idFor(1), idFor(2)}));
}

} // namespace
} // namespace quorvane
