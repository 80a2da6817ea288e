// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameScene.h"

#include "ui/pictures/CubeMaterial.h"
#include "ui/pictures/CubeTransition.h"
#include "ui/pictures/ReleaseAfterViews.h"
#include "ui/pictures/ScaleAnimation.h"

#include <QAbstractAnimation>
#include <QQmlEngine>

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
}

GameScene::~GameScene()
{
    clock_->stop();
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

bool GameScene::isAnimating() const
{
    return clock_->state() == QAbstractAnimation::Running;
}

void GameScene::refreshForFrame()
{
    if (state_ && isAnimating())
        refresh();
}

void GameScene::refresh()
{
    GameSceneState& state = *state_;
    const double time = now();
    state.advance(time);
    const bool animating = state.isAnimating(time);

    const std::uint64_t revision = state.anchorRevision();
    // Rescale while something moves, and once more after, to settle every
    // cell. The table and the geometry pass on only what changed.
    if (revision != shownRevision_ || animating || scalesMoved_) {
        const bool rebuilt = revision != shownRevision_;
        std::vector<CubeInstancing::Instance> cubes;
        cubes.reserve(state.voxelAnchors().size());
        for (std::size_t i = 0; i < state.voxelAnchors().size(); ++i) {
            const VoxelAnchor& anchor = state.voxelAnchors()[i];
            cubes.push_back({cellPosition(anchor.coordinate), cubeMeshScale * float(state.voxelScale(i, time)),
                             cubeColor(anchor.color)});
        }
        cubes_->setInstances(cubes);
        std::vector<EmptyCellGeometry::Cell> emptyCells;
        emptyCells.reserve(state.emptyAnchors().size());
        for (std::size_t i = 0; i < state.emptyAnchors().size(); ++i) {
            const double scale = state.emptyScale(i, time);
            // A bounced cell waits for its turn shrunk to nothing: not drawn at all.
            if (scale > waitingScale)
                emptyCells.push_back({cellPosition(state.emptyAnchors()[i].coordinate), float(scale)});
        }
        emptyCells_->setCells(emptyCells);
        shownRevision_ = revision;
        scalesMoved_ = animating;
        if (rebuilt) {
            shownColors_ = PictureGrid(state.currentColors());
            emit colorsChanged();
        }
    }

    const double opacity = state.contentOpacity(time);
    if (opacity != contentOpacity_) {
        contentOpacity_ = opacity;
        emit contentOpacityChanged();
    }

    if (animating && clock_->state() != QAbstractAnimation::Running)
        clock_->start();
    else if (!animating && !scalesMoved_ && clock_->state() == QAbstractAnimation::Running)
        clock_->stop();
}

} // namespace quorvane
