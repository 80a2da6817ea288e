// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/story/StoryFragment.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// The post-level flow as a value: the reward screen, then each fragment in
// sort order, then finished. A fragment is reported as seen when the flow
// leaves it, and the end of the flow is requested at most once in the
// sequence's life, whichever way it gets there.
class PostLevelStorySequence {
public:
    class Stage {
    public:
        enum class Kind { fragment, reward, finished };

        static constexpr Stage fragment(int index) { return Stage(Kind::fragment, index); }
        static constexpr Stage reward() { return Stage(Kind::reward, 0); }
        static constexpr Stage finished() { return Stage(Kind::finished, 0); }

        constexpr Kind kind() const { return kind_; }
        // The fragment index; meaningful for the fragment kind only.
        constexpr int fragmentIndex() const { return index_; }

        // Stages other than fragment carry index 0, so equal kinds compare equal.
        constexpr bool operator==(const Stage&) const = default;

    private:
        constexpr Stage(Kind kind, int index) : kind_(kind), index_(index) {}
        Kind kind_;
        int index_;
    };

    struct AdvanceResult {
        Stage stage;                                    // the stage after the step
        std::optional<std::string> markedSeenFragmentID; // the fragment the step left
        bool shouldCompleteFlow = false;                 // the caller must end the flow now

        bool operator==(const AdvanceResult&) const = default;
    };

    // Orders the fragments by sort order, keeping the given order between
    // equal sort orders, and starts at the reward screen.
    explicit PostLevelStorySequence(std::vector<StoryFragment> fragments);

    const std::vector<StoryFragment>& fragments() const { return fragments_; }
    Stage stage() const { return stage_; }
    bool hasCompletedFlow() const { return hasCompletedFlow_; }

    // The player continues from the reward screen: to the first fragment, or
    // with no fragments to finished. Anywhere else it changes nothing.
    AdvanceResult continueFromReward();

    // The player moves on from the fragment on screen: to the next one, or
    // after the last to finished. At the reward screen, at finished, or on an
    // index outside the list it changes nothing and reports nothing.
    AdvanceResult advance();

private:
    AdvanceResult finish(std::optional<std::string> leftFragmentID);

    std::vector<StoryFragment> fragments_;
    Stage stage_ = Stage::reward();
    bool hasCompletedFlow_ = false;
};

} // namespace quorvane
