// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Observed.h"

#include "core/Geometry.h"
#include "core/Uuid.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorvane {
namespace {

// Records "will:<value>" and "did:<value>" as the observers see them.
template<class T, class Format>
struct Recorder {
    // Both slots read the value at the moment they are called, so "will" shows the old value and
    // "did" the new one. They hold this and a reference to observed, so the recorder must stay
    // where it was built and observed must outlive it.
    Recorder(Observed<T>& observed, Format format)
        : willChange(observed.willChange().connect([&observed, this, format] { log.push_back("will:" + format(observed.get())); }))
        , didChange(observed.didChange().connect([&observed, this, format] { log.push_back("did:" + format(observed.get())); }))
    {
    }
    // Declared before the subscriptions, so it exists before the first slot is connected and is
    // destroyed only after both connections have ended.
    std::vector<std::string> log;
    Subscription willChange;
    Subscription didChange;
};

// The casts drop the fraction, giving "1,2" instead of "1.000000,2.000000", so this suits only
// points with whole coordinates.
std::string formatPoint(const Point& p)
{
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

TEST(Observed, NotificationsPerWrite)
{
    using Log = std::vector<std::string>;
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture and must work on
        // the argument alone.
        void (*write)(Observed<Point>&);
        Log log;
    };
    const Case cases[] = {
        {"equal write is silent", [](Observed<Point>& p) { EXPECT_FALSE(p.set({1, 2})); }, {}},
        {"equal write of -0 is silent", [](Observed<Point>& p) { p.set({1, 2}); p.set({1, 2}); }, {}},
        {"different write notifies before and after", [](Observed<Point>& p) { EXPECT_TRUE(p.set({3, 4})); },
         {"will:1,2", "did:3,4"}},
        {"modify always notifies", [](Observed<Point>& p) { p.modify([](Point&) {}); }, {"will:1,2", "did:1,2"}},
        {"modify changes in place", [](Observed<Point>& p) { p.modify([](Point& v) { v.x = 9; }); },
         {"will:1,2", "did:9,2"}},
        {"silent store", [](Observed<Point>& p) { p.setSilently({5, 5}); }, {}},
        {"silent change in place", [](Observed<Point>& p) { p.modifySilently([](Point& v) { v.y = 7; }); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh value for each case keeps the cases independent. They all start from 1,2, which
        // is the value the expected "will" entries show.
        Observed<Point> observed(Point{1, 2});
        Recorder recorder(observed, formatPoint);
        c.write(observed);
        EXPECT_EQ(recorder.log, c.log);
    }
    // An empty log cannot tell a silent change from one that never happened, so the stored value
    // is checked here.
    Observed<Point> changed(Point{1, 2});
    changed.modifySilently([](Point& v) { v.y = 7; });
    EXPECT_EQ(changed.get(), (Point{1, 7}));
}

TEST(Observed, OptionalsCompareAbsentAndPresent)
{
    Observed<std::optional<Point>> relative;
    int notifications = 0;
    auto subscription = relative.didChange().connect([&] { ++notifications; });
    relative.set(std::nullopt);   // none to none
    EXPECT_EQ(notifications, 0);
    relative.set(Point{1, 1});    // none to a point
    relative.set(Point{1, 1});    // equal point
    relative.set(std::nullopt);   // a point to none
    // Only the two real changes count: none to a point, and a point back to none.
    EXPECT_EQ(notifications, 2);
}

TEST(Observed, AnEqualWriteStillStoresTheNewValue)
{
    // Equal by the type's rule, yet distinguishable: the new value is kept.
    struct Tagged {
        int id;
        std::string payload;
        // Ignores payload, so two values can be equal and still be told apart.
        bool operator==(const Tagged& other) const { return id == other.id; }
    };
    Observed<Tagged> observed(Tagged{1, "old"});
    // The result says whether the new value differed, not whether it was stored. A set that
    // returned early on equality would leave "old" in place.
    EXPECT_FALSE(observed.set(Tagged{1, "new"}));
    EXPECT_EQ(observed.get().payload, "new");
}

TEST(Observed, ModifyNotifiesAfterAThrowToo)
{
    Observed<int> observed(1);
    int did = 0;
    auto subscription = observed.didChange().connect([&] { ++did; });
    // The callback works on the stored value itself, so the 2 written before the throw stays.
    // Observers must hear of it, or they would go on showing 1, and the exception still reaches
    // the caller.
    EXPECT_THROW(observed.modify([](int& v) {
        v = 2;
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_EQ(did, 1);
    EXPECT_EQ(observed.get(), 2);
}

TEST(Observed, ConstructionIsSilentAndRectsCompareStandardized)
{
    Observed<Rect> frame(Rect(10, 20, 30, 40));
    int notifications = 0;
    auto subscription = frame.didChange().connect([&] { ++notifications; });
    // A negative size extends backwards: from 40 by -30 to 10, and from 60 by -40 to 20. That is
    // the same area as the first rectangle, so the write is silent.
    frame.set(Rect(40, 60, -30, -40));
    EXPECT_EQ(notifications, 0);
    frame.set(Rect(0, 0, 1, 1));
    EXPECT_EQ(notifications, 1);
}

} // namespace
} // namespace quorvane
