// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CubeInstancing.h"
#include "EmptyCellGeometry.h"
#include "PictureGrid.h"
#include "VoxelCoordinateList.h"
#include "ui/pictures/GameSceneState.h"

#include <QElapsedTimer>
#include <QObject>
#include <QQmlParserStatus>
#include <QQuaternion>
#include <QTimer>
#include <QVector3D>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace quorvane {

// The cube scene of one picture for QML: the state (GameSceneState) on the
// animation clock, its camera placement, the content's opacity, and what
// GameSceneNodes draws: the instance table of the coloured cubes and the one
// line geometry of the empty cells' wireframes, both updated in place and
// only where a cell changed. The empty cells' breathing is one shared action:
// the geometry keeps when each cell began breathing, and the scene gives the
// drawing one clock value (breathingTime) a few times a second, so nothing
// per cell is rewritten while the picture only breathes. The first picture, the camera fit and the padding
// are read once, when the object is complete; later pictures arrive only
// through update().
class GameScene : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(quorvane::PictureGrid initialColors READ colors WRITE setInitialColors)
    Q_PROPERTY(bool fitCameraToOccupiedVoxels READ fitCameraToOccupiedVoxels WRITE setFitCameraToOccupiedVoxels)
    Q_PROPERTY(float paddingScale READ paddingScale WRITE setPaddingScale)
    Q_PROPERTY(quorvane::PictureGrid colors READ colors NOTIFY colorsChanged)
    Q_PROPERTY(QVector3D cameraPosition READ cameraPosition NOTIFY cameraChanged)
    Q_PROPERTY(QVector3D cameraTarget READ cameraTarget NOTIFY cameraChanged)
    Q_PROPERTY(QQuaternion cameraRotation READ cameraRotation NOTIFY cameraChanged)
    // How far the picture reaches from cameraTarget, every way.
    Q_PROPERTY(double pictureRadius READ pictureRadius NOTIFY cameraChanged)
    Q_PROPERTY(double fieldOfView READ fieldOfView CONSTANT)
    Q_PROPERTY(double contentOpacity READ contentOpacity NOTIFY contentOpacityChanged)
    Q_PROPERTY(quorvane::CubeInstancing* cubes READ cubes CONSTANT)
    Q_PROPERTY(quorvane::EmptyCellGeometry* emptyCells READ emptyCells CONSTANT)
    // Seconds on the breathing's clock, the clock the breathing cells'
    // starts in the geometry are given on.
    Q_PROPERTY(double breathingTime READ breathingTime NOTIFY breathingTimeChanged)
    // The breathing's action: up to the peak scale and back, each half over
    // the half period, eased in and out.
    Q_PROPERTY(double breathingPeak READ breathingPeak CONSTANT)
    Q_PROPERTY(double breathingHalfPeriod READ breathingHalfPeriod CONSTANT)

public:
    explicit GameScene(QObject* parent = nullptr);
    ~GameScene() override;

    void classBegin() override {}
    void componentComplete() override;

    PictureGrid colors() const;
    void setInitialColors(const PictureGrid& colors);
    bool fitCameraToOccupiedVoxels() const noexcept { return fitCameraToOccupiedVoxels_; }
    void setFitCameraToOccupiedVoxels(bool fit);
    float paddingScale() const noexcept { return paddingScale_; }
    void setPaddingScale(float scale);

    QVector3D cameraPosition() const;
    QVector3D cameraTarget() const;
    double pictureRadius() const;
    QQuaternion cameraRotation() const;
    double fieldOfView() const;
    double contentOpacity() const noexcept { return contentOpacity_; }
    CubeInstancing* cubes() const noexcept { return cubes_.get(); }
    EmptyCellGeometry* emptyCells() const noexcept { return emptyCells_.get(); }
    double breathingTime() const noexcept { return breathingTime_; }
    static double breathingPeak();
    static double breathingHalfPeriod();
    // How often the breathing alone moves on. At the size the pictures are
    // shown, a wireframe's corner moves about a fifth of a pixel over each
    // 0.85 s half, so at two steps a second no step moves it visibly more
    // than sixty would. Each step redraws the whole window (and Quick 3D
    // draws a changed view's window twice), which a software renderer pays
    // for in full, pixel by pixel.
    static constexpr int breathingFrameMs = 500;
    const GameSceneState& state();

    // A new content version of the owner's picture. Below 1: nothing.
    // Otherwise reports the transition's length through
    // contentTransitionScheduled, then starts it with update().
    Q_INVOKABLE void showContentVersion(int version, const quorvane::PictureGrid& colors,
                                        const quorvane::VoxelCoordinateList& bounceCoordinates, bool reduceMotion);
    // When the owner comes on screen: breathe if asked to and the picture
    // the owner holds has no occupied cell.
    Q_INVOKABLE void handleAppear(bool enableIdleWhenEmpty, const quorvane::PictureGrid& colors);

    Q_INVOKABLE void update(const quorvane::PictureGrid& colors, const quorvane::VoxelCoordinateList& bounceCoordinates,
                            bool reduceMotion);
    // Starts over with another picture, as a scene made with it would: at
    // once, every motion dropped, the camera aimed afresh. For a view that
    // moves on to another level and keeps its window.
    Q_INVOKABLE void restart(const quorvane::PictureGrid& colors);
    Q_INVOKABLE void clearVoxels();
    Q_INVOKABLE void bounce(const quorvane::VoxelCoordinateList& coordinates, double peakScale,
                            double initialStagger, double finalStagger, double timeScale);
    Q_INVOKABLE void pulse(const quorvane::VoxelCoordinateList& coordinates, double peakScale, double stagger);
    Q_INVOKABLE void startIdlePulse();
    Q_INVOKABLE double transitionDuration(int layerCount, int bounceCount, bool reduceMotion) const;
    Q_INVOKABLE bool anyVoxelOccupied(const quorvane::PictureGrid& colors) const;
    // Whether a clock still runs: a fade, bounce or breathing under way.
    Q_INVOKABLE bool isAnimating() const;
    // Brings the cells to this moment while the clock runs; for the window
    // to call just before it takes the items' state for a frame. The clock
    // ticks after each frame is taken, so its state would reach the screen
    // a frame later, and the first frame after a change would show nothing
    // of it.
    Q_INVOKABLE void refreshForFrame();

signals:
    void colorsChanged();
    // Once, when the first picture fits the camera.
    void cameraChanged();
    void contentOpacityChanged();
    void breathingTimeChanged();
    void contentTransitionScheduled(int version, double seconds);

private:
    class FrameClock;

    double now() const;
    GameSceneState& ensureState();
    void refresh();
    void layOutCells(double time);
    void tickBreathing(double time);

    PictureGrid initialColors_;
    PictureGrid shownColors_;
    bool fitCameraToOccupiedVoxels_ = false;
    float paddingScale_ = 1.1f;
    std::optional<GameSceneState> state_;
    std::unique_ptr<CubeInstancing> cubes_;
    std::unique_ptr<EmptyCellGeometry> emptyCells_;
    std::unique_ptr<FrameClock> clock_;
    QElapsedTimer elapsed_;
    double contentOpacity_ = 1.0;
    std::uint64_t shownRevision_ = 0;
    std::uint64_t shownMotionRevision_ = 0;
    bool scalesMoved_ = false;
    // The breathing's clock: its zero, the latest start of a breathing
    // cell on it, and whether any cell breathes.
    QTimer breathingTicker_;
    double breathingEpoch_ = 0;
    double breathingLastStart_ = 0;
    double breathingTime_ = 0;
    bool breathes_ = false;
};

} // namespace quorvane
