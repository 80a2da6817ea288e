// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/levels/ColorGrid.h"
#include "ui/pictures/CameraFit.h"
#include "ui/pictures/ScaleAnimation.h"
#include "ui/pictures/VoxelBounds.h"
#include "ui/pictures/VoxelCoordinate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace quorvane {

// One cell of the picture shown: a cube when it has a colour, a wireframe
// when it is empty.
struct VoxelAnchor {
    VoxelCoordinate coordinate;
    std::optional<BasicColor> color;
};

// The cube scene of one picture without its renderer: which cells it shows,
// where its camera stands, and how each cell's scale and the picture's
// opacity move over time. Times are seconds on one clock the caller owns
// (the renderer's animation clock, or plain numbers in tests); nothing here
// reads a clock, so the caller calls advance() as time passes.
//
// Invariant: after every rebuild each cell of currentColors() has exactly one
// anchor, in voxelAnchors() when it has a colour and in emptyAnchors() when
// not, both in layer, row, column order.
class GameSceneState {
public:
    // Shows colors at once, without a transition. The camera is fitted here
    // and never again.
    GameSceneState(ColorGrid colors, bool fitCameraToOccupiedVoxels, float paddingScale);

    const ColorGrid& currentColors() const noexcept { return currentColors_; }
    bool fitsCameraToOccupiedVoxels() const noexcept { return fitCameraToOccupiedVoxels_; }
    float paddingScale() const noexcept { return paddingScale_; }
    VoxelBounds cameraBounds() const;
    const CameraFit& camera() const noexcept { return camera_; }

    const std::vector<VoxelAnchor>& voxelAnchors() const noexcept { return voxelAnchors_; }
    const std::vector<VoxelAnchor>& emptyAnchors() const noexcept { return emptyAnchors_; }
    std::optional<std::size_t> voxelAnchorIndex(const VoxelCoordinate& coordinate) const;
    std::optional<std::size_t> emptyAnchorIndex(const VoxelCoordinate& coordinate) const;
    // One higher after every change of the anchors, so a renderer knows when
    // to lay out its cells again rather than only rescale them.
    std::uint64_t anchorRevision() const noexcept { return anchorRevision_; }
    // One higher whenever a cell is given a new motion or every motion is
    // dropped, so a renderer knows when which cells breathe may have changed.
    std::uint64_t motionRevision() const noexcept { return motionRevision_; }

    // A new picture. Reduced motion: shown at once, and an all-empty picture
    // starts breathing. Otherwise the picture fades out over the fade time,
    // then the new one appears at full opacity with bounceCoordinates
    // bouncing in order, and once the transition's time has passed the
    // breathing starts if the picture is all empty. Updates that overlap
    // each rebuild when their own fade ends, so the newest picture stays; an
    // immediate update drops the fades still running, for the same reason.
    void update(ColorGrid colors, std::vector<VoxelCoordinate> bounceCoordinates, bool reduceMotion, double now);

    // Removes every anchor and its motion.
    void clearVoxels();
    // The cells listed shrink to nothing at once and grow back one after
    // another (gaps from initialStagger to finalStagger, timeScale times
    // faster). Coordinates the scene does not hold are skipped.
    void bounce(const std::vector<VoxelCoordinate>& coordinates, double peakScale, double initialStagger,
                double finalStagger, double timeScale, double now);
    // A beat of the listed occupied cells, `stagger` seconds apart by list
    // position (skipped cells keep their place in the count).
    void pulse(const std::vector<VoxelCoordinate>& coordinates, double peakScale, double stagger, double now);
    // Endless breathing of the wireframes, when the picture has empty cells
    // and no occupied one; else nothing.
    void startIdlePulse(double now);

    // Runs what has fallen due by now: finished fades rebuild, waiting
    // breathing starts. Call it before reading the values below.
    void advance(double now);

    double contentOpacity(double now) const;
    double voxelScale(std::size_t index, double now) const;
    double emptyScale(std::size_t index, double now) const;
    // When the empty cell began breathing, if its motion is the breathing:
    // every breathing cell runs the same endless action from its own start,
    // so a renderer can draw all of them from one clock and these starts,
    // and its emptyScale() is then that action at now minus the start.
    std::optional<double> breathingStart(std::size_t index) const;
    // Whether anything still changes after now; when false the renderer can
    // stop asking for frames until the next call that moves something.
    bool isAnimating(double now) const;
    // The same, the breathing left out: whether some cell's scale or the
    // picture's opacity still moves other than by the breathing.
    bool movesBesidesBreathing(double now) const;

private:
    struct Motion {
        std::shared_ptr<const ScaleAnimation> animation;
        double start = 0;
    };
    struct PendingFade {
        double start = 0;
        double startOpacity = 1;
        ColorGrid colors;
        std::vector<VoxelCoordinate> bounceCoordinates;
    };

    void rebuildVoxels();
    void addVoxel(std::optional<BasicColor> color, std::int64_t x, std::int64_t y, std::int64_t z);
    void applyFade(PendingFade fade);
    void setMotion(std::vector<std::optional<Motion>>& motions, std::size_t index, Motion motion);
    static double scaleOf(const std::vector<std::optional<Motion>>& motions, std::size_t index, double now);

    ColorGrid currentColors_;
    bool fitCameraToOccupiedVoxels_ = false;
    float paddingScale_ = 1;
    CameraFit camera_;

    std::vector<VoxelAnchor> voxelAnchors_;
    std::vector<VoxelAnchor> emptyAnchors_;
    std::unordered_map<VoxelCoordinate, std::size_t> voxelAnchorIndexByCoordinate_;
    std::unordered_map<VoxelCoordinate, std::size_t> emptyAnchorIndexByCoordinate_;
    std::vector<std::optional<Motion>> voxelMotions_;
    std::vector<std::optional<Motion>> emptyMotions_;
    std::uint64_t anchorRevision_ = 0;
    std::uint64_t motionRevision_ = 0;

    std::vector<PendingFade> pendingFades_;   // in start order, which is end order
    std::vector<double> pendingIdleStarts_;
    double motionEnd_ = 0;                    // when the last finite motion ends
    bool hasEndlessMotion_ = false;
};

} // namespace quorvane
