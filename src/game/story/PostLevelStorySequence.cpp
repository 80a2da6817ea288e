// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/story/PostLevelStorySequence.h"

#include <algorithm>

namespace quorvane {

// Walks the story after a level as a small state machine. The constructor fixes the fragment
// order, continueFromReward() leaves the reward stage, and advance() then moves through the
// fragments by index. Both return the new stage together with what the caller has to act on, and
// both reach the end through finish(), which asks for completion once. A call made in the wrong
// stage returns the current stage with nothing to report.
PostLevelStorySequence::PostLevelStorySequence(std::vector<StoryFragment> fragments)
    : fragments_(std::move(fragments))
{
    std::ranges::stable_sort(fragments_, {}, &StoryFragment::sortOrder);
}

PostLevelStorySequence::AdvanceResult PostLevelStorySequence::continueFromReward()
{
    if (stage_ != Stage::reward())
        return {stage_, std::nullopt, false};
    // An empty list must skip the fragment stage: advance() rejects index 0 when the count is 0,
    // so the flow would stay stuck there.
    if (fragments_.empty())
        return finish(std::nullopt);
    stage_ = Stage::fragment(0);
    return {stage_, std::nullopt, false};
}

PostLevelStorySequence::AdvanceResult PostLevelStorySequence::advance()
{
    const int count = static_cast<int>(fragments_.size());
    const int index = stage_.fragmentIndex();
    // The kind is tested as well as the index because reward and finished also carry index 0,
    // which would pass the range check alone.
    if (stage_.kind() != Stage::Kind::fragment || index < 0 || index >= count)
        return {stage_, std::nullopt, false};

    // The id belongs to the fragment being left, not the one shown next. With two fragments, the
    // first call returns the first id and stage fragment(1); the second returns the second id,
    // stage finished and a completion request.
    std::string leftFragmentID = fragments_[static_cast<std::size_t>(index)].id;
    if (index == count - 1)
        return finish(std::move(leftFragmentID));
    stage_ = Stage::fragment(index + 1);
    return {stage_, std::move(leftFragmentID), false};
}

PostLevelStorySequence::AdvanceResult PostLevelStorySequence::finish(std::optional<std::string> leftFragmentID)
{
    stage_ = Stage::finished();
    // Read before the flag is set on the next line; in the other order the completion request
    // would never be true.
    const bool shouldComplete = !hasCompletedFlow_;
    hasCompletedFlow_ = true;
    return {stage_, std::move(leftFragmentID), shouldComplete};
}

} // namespace quorvane
