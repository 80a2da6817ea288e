// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/story/PostLevelStorySequence.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quorvane {

// Drives the sequence that leads from the reward through the story fragments to the finish. A
// table lists events for sequences of none to three fragments; after each event the returned
// result, the stored stage and the completion flag are compared, and steps build on the ones
// before them. Two further tests cover the sorting of fragments and the change from chapter 1 to
// chapter 2. This printer makes failures readable and stands outside the unnamed namespace, in the
// namespace of the type it prints, so that GoogleTest finds it by argument-dependent lookup.
void PrintTo(const PostLevelStorySequence::AdvanceResult& result, std::ostream* os)
{
    // Indexed by the numeric value of the kind, so the names must stay in the order of the
    // enumerators.
    static const char* const kinds[] = {"fragment", "reward", "finished"};
    *os << "{" << kinds[static_cast<int>(result.stage.kind())];
    if (result.stage.kind() == PostLevelStorySequence::Stage::Kind::fragment)
        *os << " " << result.stage.fragmentIndex();
    *os << ", seen " << result.markedSeenFragmentID.value_or("none") << ", complete "
        << result.shouldCompleteFlow << "}";
}

namespace {

using Stage = PostLevelStorySequence::Stage;
using Result = PostLevelStorySequence::AdvanceResult;

// Sets just the two fields that these tests look at; the rest keep their default-constructed
// state.
StoryFragment fragment(std::string id, int sortOrder)
{
    StoryFragment f;
    f.id = std::move(id);
    f.sortOrder = sortOrder;
    return f;
}

// All sort orders are 0, so a stable sort keeps f0, f1, f2 as they were added. The expected
// identifiers in the transition table rely on that.
std::vector<StoryFragment> fragments(int count)
{
    std::vector<StoryFragment> list;
    for (int i = 0; i < count; ++i)
        list.push_back(fragment("f" + std::to_string(i), 0));
    return list;
}

TEST(PostLevelStorySequenceTest, StartsAtTheRewardWithFragmentsStablySortedBySortOrder)
{
    // "b" has the lowest order and moves to the front; "a" and "c" tie at 1 and must keep the
    // order they were given in.
    const PostLevelStorySequence sequence({fragment("a", 1), fragment("b", 0), fragment("c", 1)});
    EXPECT_EQ(sequence.stage(), Stage::reward());
    EXPECT_FALSE(sequence.hasCompletedFlow());
    ASSERT_EQ(sequence.fragments().size(), 3u);
    EXPECT_EQ(sequence.fragments()[0].id, "b");
    EXPECT_EQ(sequence.fragments()[1].id, "a");
    EXPECT_EQ(sequence.fragments()[2].id, "c");
}

enum class Event { continueFromReward, advance };

// One event, the result it must return and what hasCompletedFlow() must say afterwards. The two
// flags differ: shouldCompleteFlow is true just for the event that finishes the flow, while
// hasCompletedFlow() stays true from then on.
struct Step {
    Event event;
    Result expected;
    bool completedAfter;
};

// The name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
struct TransitionCase {
    const char* name;
    int fragmentCount;
    std::vector<Step> steps;
};

void PrintTo(const TransitionCase& c, std::ostream* os)
{
    *os << c.name;
}

class PostLevelStorySequenceTransitionTest : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(PostLevelStorySequenceTransitionTest, WalksTheFlow)
{
    const TransitionCase& c = GetParam();
    // A fresh sequence for each case, so no state carries over from another.
    PostLevelStorySequence sequence(fragments(c.fragmentCount));
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1));
        const Result result =
            step.event == Event::advance ? sequence.advance() : sequence.continueFromReward();
        EXPECT_EQ(result, step.expected);
        // The stage is checked a second time on the sequence itself, to catch a result that
        // disagrees with the stored state.
        EXPECT_EQ(sequence.stage(), step.expected.stage);
        EXPECT_EQ(sequence.hasCompletedFlow(), step.completedAfter);
    }
}

constexpr Event cont = Event::continueFromReward;
constexpr Event adv = Event::advance;
const std::optional<std::string> none;

// A fragment is reported as seen when it is left, not when it is shown. With three fragments,
// continue shows fragment 0 and reports nothing, the next advance shows fragment 1 and reports
// "f0", and the last one reports "f2" and completes the flow. An event that does not fit the
// current stage leaves it unchanged.
const TransitionCase transitionCases[] = {
    {"NoFragmentsCompletesOnceOnContinue", 0,
     {
         {cont, {Stage::finished(), none, true}, true},
         {cont, {Stage::finished(), none, false}, true},
         {adv, {Stage::finished(), none, false}, true},
     }},
    {"AdvanceAtTheRewardChangesNothing", 2,
     {
         {adv, {Stage::reward(), none, false}, false},
         {cont, {Stage::fragment(0), none, false}, false},
     }},
    {"OneFragmentIsSeenThenCompletes", 1,
     {
         {cont, {Stage::fragment(0), none, false}, false},
         {adv, {Stage::finished(), "f0", true}, true},
         {adv, {Stage::finished(), none, false}, true},
         {cont, {Stage::finished(), none, false}, true},
     }},
    {"EachFragmentIsReportedWhenLeft", 3,
     {
         {cont, {Stage::fragment(0), none, false}, false},
         {cont, {Stage::fragment(0), none, false}, false},
         {adv, {Stage::fragment(1), "f0", false}, false},
         {adv, {Stage::fragment(2), "f1", false}, false},
         {adv, {Stage::finished(), "f2", true}, true},
         {adv, {Stage::finished(), none, false}, true},
     }},
};

INSTANTIATE_TEST_SUITE_P(Flows, PostLevelStorySequenceTransitionTest, ::testing::ValuesIn(transitionCases),
                         [](const ::testing::TestParamInfo<TransitionCase>& info) { return info.param.name; });

TEST(PostLevelStorySequenceTest, LastLevelOfChapterOneTellsOutroThenIntro)
{
    PostLevelStorySequence sequence(StoryFragment::fragmentsAfterLevel("ch1-l16"));
    // Moves on to fragment 0, the outro; without this call, advance would stay at the reward.
    sequence.continueFromReward();
    EXPECT_EQ(sequence.advance(), (Result{Stage::fragment(1), "ch1-outro-l16", false}));
    EXPECT_EQ(sequence.fragments()[1].fontStyle, StoryFontStyle::terminal);
    EXPECT_EQ(sequence.advance(), (Result{Stage::finished(), "ch2-intro", true}));
}

} // namespace
} // namespace quorvane
