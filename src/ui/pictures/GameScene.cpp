// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameScene.h"

#include "ui/pictures/CubeMaterial.h"
#include "ui/pictures/CubeTransition.h"
#include "ui/pictures/ReleaseAfterViews.h"
#include "ui/pictures/ScaleAnimation.h"

#include <QAbstractAnimation>
#include <QQmlEngine>

#include <cmath>
#include <limits>

namespace quorvane {

// Ticks once per frame of Qt's animation timer while the scene moves, so
// the cells move in step with the rest of the interface's animations.
class GameScene::FrameClock : public QAbstractAnimation {
public:
    explicit FrameClock(GameScene& scene)
        : scene_(scene)
    {
    }
    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int) override { scene_.refresh(); }

private:
    GameScene& scene_;
};

namespace {

QVector3D toVector(const ScenePoint& point)
{
    return QVector3D(float(point.x), float(point.y), float(point.z));
}

QVector3D cellPosition(const VoxelCoordinate& coordinate)
{
    return QVector3D(float(coordinate.x), float(coordinate.y), float(coordinate.z));
}

QColor cubeColor(std::optional<BasicColor> color)
{
    const RGBComponents rgb = CubeMaterial::material(color).diffuse;
    return QColor::fromRgbF(float(rgb.red), float(rgb.green), float(rgb.blue));
}

// The scale a bounced cell waits at until its turn.
const double waitingScale = ScaleAnimation::bounce(1, 1).from;

// The built-in cube mesh is 100 units wide; a cell's cube is 0.8.
constexpr float cubeMeshScale = 0.008f;

} // namespace

GameScene::GameScene(QObject* parent)
    : QObject(parent)
    , cubes_(std::make_unique<CubeInstancing>())
    , emptyCells_(std::make_unique<EmptyCellGeometry>())
    , clock_(std::make_unique<FrameClock>(*this))
{
    // QML only borrows the table and the geometry; the scene deletes them.
    QQmlEngine::setObjectOwnership(cubes_.get(), QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(emptyCells_.get(), QQmlEngine::CppOwnership);
    elapsed_.start();
    breathingTicker_.setInterval(breathingFrameMs);
    connect(&breathingTicker_, &QTimer::timeout, this, [this] { tickBreathing(now()); });
}

GameScene::~GameScene()
{
    clock_->stop();
    breathingTicker_.stop();
    releaseAfterViews(cubes_);
    releaseAfterViews(emptyCells_);
}

void GameScene::componentComplete()
{
    ensureState();
}

GameSceneState& GameScene::ensureState()
{
    if (!state_) {
        state_.emplace(initialColors_.grid(), fitCameraToOccupiedVoxels_, paddingScale_);
        refresh();
        emit cameraChanged();
    }
    return *state_;
}

const GameSceneState& GameScene::state()
{
    return ensureState();
}

PictureGrid GameScene::colors() const
{
    return state_ ? shownColors_ : initialColors_;
}

void GameScene::setInitialColors(const PictureGrid& colors)
{
    // Later pictures come only through update(), with their transition.
    if (!state_)
        initialColors_ = colors;
}

void GameScene::setFitCameraToOccupiedVoxels(bool fit)
{
    if (!state_)
        fitCameraToOccupiedVoxels_ = fit;
}

void GameScene::setPaddingScale(float scale)
{
    if (!state_)
        paddingScale_ = scale;
}

QVector3D GameScene::cameraPosition() const
{
    return state_ ? toVector(state_->camera().position) : QVector3D();
}

QVector3D GameScene::cameraTarget() const
{
    return state_ ? toVector(state_->camera().target) : QVector3D();
}

double GameScene::pictureRadius() const
{
    return state_ ? double(state_->camera().radius) : 0.0;
}

QQuaternion GameScene::cameraRotation() const
{
    // Cameras look down their -Z axis, with the world's Y up.
    return QQuaternion::fromDirection(cameraPosition() - cameraTarget(), QVector3D(0, 1, 0));
}

double GameScene::fieldOfView() const
{
    return CameraFit::fieldOfViewDegrees;
}

double GameScene::now() const
{
    return double(elapsed_.nsecsElapsed()) / 1e9;
}

void GameScene::showContentVersion(int version, const PictureGrid& colors, const VoxelCoordinateList& bounceCoordinates,
                                   bool reduceMotion)
{
    if (version < 1)
        return;
    emit contentTransitionScheduled(
        version, transitionDuration(colors.layerCount(), bounceCoordinates.count(), reduceMotion));
    update(colors, bounceCoordinates, reduceMotion);
}

void GameScene::handleAppear(bool enableIdleWhenEmpty, const PictureGrid& colors)
{
    if (enableIdleWhenEmpty && !anyVoxelOccupied(colors))
        startIdlePulse();
}

void GameScene::update(const PictureGrid& colors, const VoxelCoordinateList& bounceCoordinates, bool reduceMotion)
{
    ensureState().update(colors.grid(), bounceCoordinates.coordinates(), reduceMotion, now());
    refresh();
}

void GameScene::restart(const PictureGrid& colors)
{
    clock_->stop();
    state_.reset();
    initialColors_ = colors;
    // The new state counts its revisions afresh; its cells must be laid out.
    shownRevision_ = std::numeric_limits<std::uint64_t>::max();
    shownMotionRevision_ = std::numeric_limits<std::uint64_t>::max();
    scalesMoved_ = false;
    ensureState();
}

void GameScene::clearVoxels()
{
    ensureState().clearVoxels();
    refresh();
}

void GameScene::bounce(const VoxelCoordinateList& coordinates, double peakScale, double initialStagger,
                       double finalStagger, double timeScale)
{
    ensureState().bounce(coordinates.coordinates(), peakScale, initialStagger, finalStagger, timeScale, now());
    refresh();
}

void GameScene::pulse(const VoxelCoordinateList& coordinates, double peakScale, double stagger)
{
    ensureState().pulse(coordinates.coordinates(), peakScale, stagger, now());
    refresh();
}

void GameScene::startIdlePulse()
{
    ensureState().startIdlePulse(now());
    refresh();
}

double GameScene::transitionDuration(int layerCount, int bounceCount, bool reduceMotion) const
{
    return CubeTransition::transitionDuration(layerCount, bounceCount, reduceMotion);
}

bool GameScene::anyVoxelOccupied(const PictureGrid& colors) const
{
    return VoxelBounds::occupied(colors.grid()).has_value();
}

double GameScene::breathingPeak()
{
    return ScaleAnimation::idleBreathing().steps.front().to;
}

double GameScene::breathingHalfPeriod()
{
    return ScaleAnimation::idleBreathing().steps.front().duration;
}

bool GameScene::isAnimating() const
{
    return clock_->state() == QAbstractAnimation::Running || breathingTicker_.isActive();
}

void GameScene::refreshForFrame()
{
    // The breathing alone keeps its own pace; a frame drawn for anything
    // else does not move it on.
    if (state_ && clock_->state() == QAbstractAnimation::Running)
        refresh();
}

void GameScene::refresh()
{
    GameSceneState& state = *state_;
    const double time = now();
    state.advance(time);
    // Every motion but the breathing moves cells one by one.
    const bool moving = state.movesBesidesBreathing(time);
    // Lay the cells out again when they or their motions changed, while
    // something moves, and once more after, to settle every cell. The table
    // and the geometry pass on only what changed.
    if (state.anchorRevision() != shownRevision_ || state.motionRevision() != shownMotionRevision_ || moving
        || scalesMoved_) {
        layOutCells(time);
        scalesMoved_ = moving;
    }
    tickBreathing(time);

    const double opacity = state.contentOpacity(time);
    if (opacity != contentOpacity_) {
        contentOpacity_ = opacity;
        emit contentOpacityChanged();
    }

    if (moving && clock_->state() != QAbstractAnimation::Running)
        clock_->start();
    else if (!moving && clock_->state() == QAbstractAnimation::Running)
        clock_->stop();
    if (breathes_ && !moving && !breathingTicker_.isActive())
        breathingTicker_.start();
    else if ((!breathes_ || moving) && breathingTicker_.isActive())
        breathingTicker_.stop();
}

void GameScene::layOutCells(double time)
{
    const GameSceneState& state = *state_;
    const bool rebuilt = state.anchorRevision() != shownRevision_;
    std::vector<CubeInstancing::Instance> cubes;
    cubes.reserve(state.voxelAnchors().size());
    for (std::size_t i = 0; i < state.voxelAnchors().size(); ++i) {
        const VoxelAnchor& anchor = state.voxelAnchors()[i];
        cubes.push_back({cellPosition(anchor.coordinate), cubeMeshScale * float(state.voxelScale(i, time)),
                         cubeColor(anchor.color)});
    }
    cubes_->setInstances(cubes);

    std::vector<std::optional<double>> starts(state.emptyAnchors().size());
    breathes_ = false;
    for (std::size_t i = 0; i < starts.size(); ++i)
        if ((starts[i] = state.breathingStart(i))) {
            breathingEpoch_ = breathes_ ? std::min(breathingEpoch_, *starts[i]) : *starts[i];
            breathes_ = true;
        }
    breathingLastStart_ = 0;
    std::vector<EmptyCellGeometry::Cell> emptyCells;
    emptyCells.reserve(state.emptyAnchors().size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const QVector3D centre = cellPosition(state.emptyAnchors()[i].coordinate);
        if (starts[i]) {
            // Drawn at full size; the shader breathes it from its start.
            const double since = *starts[i] - breathingEpoch_;
            breathingLastStart_ = std::max(breathingLastStart_, since);
            emptyCells.push_back({centre, 1.0f, float(since)});
            continue;
        }
        const double scale = state.emptyScale(i, time);
        // A bounced cell waits for its turn shrunk to nothing: not drawn at all.
        if (scale > waitingScale)
            emptyCells.push_back({centre, float(scale), std::nullopt});
    }
    emptyCells_->setCells(emptyCells);
    shownRevision_ = state.anchorRevision();
    shownMotionRevision_ = state.motionRevision();
    if (rebuilt) {
        shownColors_ = PictureGrid(state.currentColors());
        emit colorsChanged();
    }
}

void GameScene::tickBreathing(double time)
{
    if (!breathes_)
        return;
    // Once every cell has begun, each shows the same whatever whole number
    // of periods the clock is set back by: kept small, the clock stays
    // exact in the shader's single precision however long the level stays open.
    const double period = 2 * breathingHalfPeriod();
    double clock = time - breathingEpoch_;
    if (clock > breathingLastStart_)
        clock = breathingLastStart_ + std::fmod(clock - breathingLastStart_, period);
    if (clock != breathingTime_) {
        breathingTime_ = clock;
        emit breathingTimeChanged();
    }
}

} // namespace quorvane
