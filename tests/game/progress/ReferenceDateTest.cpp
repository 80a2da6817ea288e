// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/ReferenceDate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>

namespace quorvane {
namespace {

TEST(ReferenceDateTest, SecondsConvertToTheNearestNanosecondAndBack)
{
    struct Case {
        double seconds;
        std::int64_t nanosecondsSince1970;
    };
    const Case cases[] = {
        {0.0, 978'307'200'000'000'000},
        // The doubles nearest these decimals lie some nanoseconds off them.
        {700000000.1, 1'678'307'200'100'000'024},
        {756864000.999, 1'735'171'200'998'999'953},
        {-0.001, 978'307'199'999'000'000},
        {-978307200.25, -250'000'000},
        {-1e9, -21'692'800'000'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const auto moment = ReferenceDate::timePoint(c.seconds);
        ASSERT_TRUE(moment.has_value());
        EXPECT_EQ(moment->time_since_epoch().count(), c.nanosecondsSince1970);
        EXPECT_EQ(ReferenceDate::secondsSinceReferenceDate(*moment), c.seconds);
    }
}

TEST(ReferenceDateTest, MomentsTheClockCannotHoldAreNothing)
{
    // The clock's nanoseconds run out 2^63 ns either side of 1970: about
    // 8245064836.85 s after 2001 and 10201679236.85 s before it.
    const double cases[] = {
        8245064837.0, -10'300'000'000.0, 1e300, -1e300, std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
    };
    for (double seconds : cases) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(ReferenceDate::timePoint(seconds), std::nullopt);
    }
    EXPECT_TRUE(ReferenceDate::timePoint(8245064836.0).has_value());
}

} // namespace
} // namespace quorvane
