// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures/GameSceneState.h"

#include "ui/pictures/CubeTransition.h"

#include <algorithm>
#include <utility>

namespace quorvane {

// Holds a picture's cells in two parallel sets, coloured and empty, each with anchors, a
// coordinate-to-index map and motions that share one index. A picture change either replaces the
// cells at once or waits as a fade in a queue; advance() later applies the fade, which rebuilds
// the cells, starts their bounce and queues a possible breathing. Scales and opacity are not
// stored but worked out from start times for the moment the caller passes. The reading methods run
// nothing that is due, so advance() has to come before them.
GameSceneState::GameSceneState(ColorGrid colors, bool fitCameraToOccupiedVoxels, float paddingScale)
    : currentColors_(std::move(colors))
    , fitCameraToOccupiedVoxels_(fitCameraToOccupiedVoxels)
    , paddingScale_(paddingScale)
{
    camera_ = CameraFit::fit(cameraBounds(), paddingScale_);
    rebuildVoxels();
}

// Worked out from the current picture on each call, so after a picture change it can differ from
// the bounds camera_ was fitted to.
VoxelBounds GameSceneState::cameraBounds() const
{
    return VoxelBounds::forCamera(currentColors_, fitCameraToOccupiedVoxels_);
}

std::optional<std::size_t> GameSceneState::voxelAnchorIndex(const VoxelCoordinate& coordinate) const
{
    const auto found = voxelAnchorIndexByCoordinate_.find(coordinate);
    return found == voxelAnchorIndexByCoordinate_.end() ? std::nullopt : std::optional(found->second);
}

std::optional<std::size_t> GameSceneState::emptyAnchorIndex(const VoxelCoordinate& coordinate) const
{
    const auto found = emptyAnchorIndexByCoordinate_.find(coordinate);
    return found == emptyAnchorIndexByCoordinate_.end() ? std::nullopt : std::optional(found->second);
}

// Only appends, so the anchors must be empty beforehand: replacing a picture calls clearVoxels()
// first, or each cell would be held twice.
void GameSceneState::rebuildVoxels()
{
    for (std::size_t z = 0; z < currentColors_.size(); ++z)
        for (std::size_t y = 0; y < currentColors_[z].size(); ++y)
            for (std::size_t x = 0; x < currentColors_[z][y].size(); ++x)
                addVoxel(currentColors_[z][y][x], std::int64_t(x), std::int64_t(y), std::int64_t(z));
    ++anchorRevision_;
}

void GameSceneState::addVoxel(std::optional<BasicColor> color, std::int64_t x, std::int64_t y, std::int64_t z)
{
    const VoxelCoordinate coordinate{x, y, z};
    auto& anchors = color ? voxelAnchors_ : emptyAnchors_;
    auto& indices = color ? voxelAnchorIndexByCoordinate_ : emptyAnchorIndexByCoordinate_;
    auto& motions = color ? voxelMotions_ : emptyMotions_;
    // The size before the push is the new anchor's index. Cells coloured, empty, coloured in turn
    // get voxel index 0, empty index 0 and voxel index 1.
    indices[coordinate] = anchors.size();
    anchors.push_back({coordinate, color});
    // An empty slot keeps the motions as long as the anchors; scaleOf() reads it as full size.
    motions.emplace_back();
}

void GameSceneState::clearVoxels()
{
    voxelAnchors_.clear();
    emptyAnchors_.clear();
    voxelAnchorIndexByCoordinate_.clear();
    emptyAnchorIndexByCoordinate_.clear();
    voxelMotions_.clear();
    emptyMotions_.clear();
    // With the motions gone, an old end time would keep movesBesidesBreathing() true for nothing.
    // Queued fades are left alone, since applyFade() calls this while later ones may still wait.
    motionEnd_ = 0;
    hasEndlessMotion_ = false;
    ++anchorRevision_;
    ++motionRevision_;
}

void GameSceneState::update(ColorGrid colors, std::vector<VoxelCoordinate> bounceCoordinates, bool reduceMotion,
                            double now)
{
    if (reduceMotion) {
        pendingFades_.clear();
        clearVoxels();
        currentColors_ = std::move(colors);
        rebuildVoxels();
        if (voxelAnchors_.empty() && !emptyAnchors_.empty())
            startIdlePulse(now);
        return;
    }
    // Read before the push, because contentOpacity() follows the newest fade. An update arriving
    // when the picture is at 0.4 fades on from 0.4 instead of jumping back to 1.
    const double opacity = contentOpacity(now);
    pendingFades_.push_back({now, opacity, std::move(colors), std::move(bounceCoordinates)});
}

void GameSceneState::applyFade(PendingFade fade)
{
    // The moment the fade ended, not the moment advance() noticed. If it ended at 2.0 and
    // advance() runs at 2.1, the bounce is already 0.1 s along.
    const double shownAt = fade.start + CubeTransition::fadeSeconds;
    clearVoxels();
    currentColors_ = std::move(fade.colors);
    rebuildVoxels();
    const int layers = int(currentColors_.size());
    bounce(fade.bounceCoordinates, CubeTransition::peakScale, CubeTransition::initialStagger,
           CubeTransition::finalStagger, CubeTransition::timeScale(layers), shownAt);
    // The fade is taken off because shownAt already includes it.
    const double wait =
        CubeTransition::transitionDuration(layers, int(fade.bounceCoordinates.size()), false) - CubeTransition::fadeSeconds;
    // Queued for coloured pictures too; startIdlePulse() checks the cells when the time comes.
    pendingIdleStarts_.push_back(shownAt + std::max(wait, 0.0));
}

void GameSceneState::setMotion(std::vector<std::optional<Motion>>& motions, std::size_t index, Motion motion)
{
    if (motion.animation->repeatsForever)
        hasEndlessMotion_ = true;
    else
        motionEnd_ = std::max(motionEnd_, motion.start + motion.animation->length());
    // Moved last, since the lines above still read the animation.
    motions[index] = std::move(motion);
    ++motionRevision_;
}

void GameSceneState::bounce(const std::vector<VoxelCoordinate>& coordinates, double peakScale, double initialStagger,
                            double finalStagger, double timeScale, double now)
{
    std::vector<bool> held;
    held.reserve(coordinates.size());
    // bounceDelays() must give no delay for a cell not held: the loop below dereferences
    // emptyAnchorIndex() unchecked for whatever is not a cube.
    for (const VoxelCoordinate& coordinate : coordinates)
        held.push_back(voxelAnchorIndex(coordinate) || emptyAnchorIndex(coordinate));
    const auto delays = CubeTransition::bounceDelays(held, initialStagger, finalStagger, timeScale);
    const auto animation = std::make_shared<const ScaleAnimation>(ScaleAnimation::bounce(peakScale, timeScale));
    for (std::size_t i = 0; i < coordinates.size(); ++i) {
        if (!delays[i])
            continue;
        const Motion motion{animation, now + *delays[i]};
        if (const auto index = voxelAnchorIndex(coordinates[i]))
            setMotion(voxelMotions_, *index, motion);
        else
            setMotion(emptyMotions_, *emptyAnchorIndex(coordinates[i]), motion);
    }
}

void GameSceneState::pulse(const std::vector<VoxelCoordinate>& coordinates, double peakScale, double stagger,
                           double now)
{
    const auto animation = std::make_shared<const ScaleAnimation>(ScaleAnimation::pulse(peakScale));
    // With a stagger of 0.1 and an empty cell second of three, the first and third start at now
    // and now + 0.2.
    for (std::size_t i = 0; i < coordinates.size(); ++i)
        if (const auto index = voxelAnchorIndex(coordinates[i]))
            setMotion(voxelMotions_, *index, {animation, now + double(i) * stagger});
}

void GameSceneState::startIdlePulse(double now)
{
    if (!voxelAnchors_.empty() || emptyAnchors_.empty())
        return;
    // The anchors are kept in layer, row, column order already.
    const auto animation = std::make_shared<const ScaleAnimation>(ScaleAnimation::idleBreathing());
    for (std::size_t i = 0; i < emptyAnchors_.size(); ++i)
        setMotion(emptyMotions_, i, {animation, now + double(i) * CubeTransition::idleStagger});
}

void GameSceneState::advance(double now)
{
    // Fades go first, as applying one can queue a breathing start that is itself already due.
    while (!pendingFades_.empty() && pendingFades_.front().start + CubeTransition::fadeSeconds <= now) {
        PendingFade fade = std::move(pendingFades_.front());
        pendingFades_.erase(pendingFades_.begin());
        applyFade(std::move(fade));
    }
    // A later fade with a shorter transition can queue an earlier start, so the order of pushing
    // is not enough.
    std::sort(pendingIdleStarts_.begin(), pendingIdleStarts_.end());
    while (!pendingIdleStarts_.empty() && pendingIdleStarts_.front() <= now) {
        const double start = pendingIdleStarts_.front();
        pendingIdleStarts_.erase(pendingIdleStarts_.begin());
        // Given its due time rather than now, so a late call does not shift the breathing.
        startIdlePulse(start);
    }
}

double GameSceneState::contentOpacity(double now) const
{
    if (pendingFades_.empty())
        return 1.0;
    const PendingFade& newest = pendingFades_.back();
    const double progress = (now - newest.start) / CubeTransition::fadeSeconds;
    // Starting from 0.5 with an eased progress of 0.4, this gives 0.5 * 0.6 = 0.3.
    return newest.startOpacity * (1.0 - easedProgress(TimingCurve::easeIn, progress));
}

double GameSceneState::scaleOf(const std::vector<std::optional<Motion>>& motions, std::size_t index, double now)
{
    if (index >= motions.size() || !motions[index])
        return 1.0;
    return motions[index]->animation->scaleAt(now - motions[index]->start);
}

double GameSceneState::voxelScale(std::size_t index, double now) const
{
    return scaleOf(voxelMotions_, index, now);
}

double GameSceneState::emptyScale(std::size_t index, double now) const
{
    return scaleOf(emptyMotions_, index, now);
}

std::optional<double> GameSceneState::breathingStart(std::size_t index) const
{
    if (index >= emptyMotions_.size() || !emptyMotions_[index] || !emptyMotions_[index]->animation->repeatsForever)
        return std::nullopt;
    return emptyMotions_[index]->start;
}

bool GameSceneState::isAnimating(double now) const
{
    return hasEndlessMotion_ || movesBesidesBreathing(now);
}

bool GameSceneState::movesBesidesBreathing(double now) const
{
    // A waiting breathing start counts as movement, so the caller keeps calling advance() until it
    // falls due.
    return !pendingFades_.empty() || !pendingIdleStarts_.empty() || motionEnd_ > now;
}

} // namespace quorvane
