// SPDX-License-Identifier: GPL-3.0-or-later
#include "AxisGizmoScene.h"
#include "CubeInstancing.h"
#include "EmptyCellGeometry.h"
#include "GameScene.h"
#include "SceneCameraControl.h"
#include "support/WaitBound.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <cstdint>

namespace quorvane {
namespace {

constexpr auto red = BasicColor::red;
constexpr auto blue = BasicColor::blue;
constexpr std::nullopt_t none = std::nullopt;

PictureGrid smallPicture()
{
    return PictureGrid(ColorGrid{{{red, none}, {none, blue}}});
}

PictureGrid blankPicture()
{
    return PictureGrid(ColorGrid{{{none, none}, {none, none}}});
}

// A scene made as QML makes it: inputs first, then completion.
std::unique_ptr<GameScene> makeScene(const PictureGrid& colors)
{
    auto scene = std::make_unique<GameScene>();
    scene->classBegin();
    scene->setInitialColors(colors);
    scene->setPaddingScale(1.1f);
    scene->componentComplete();
    return scene;
}

class GameSceneTest : public QObject {
    Q_OBJECT

private slots:
    // Restarted with another level's picture, the scene is the one a new
    // scene of that picture would be: its cells, its camera, no motion.
    void aRestartIsAFreshSceneOfTheNewPicture()
    {
        const PictureGrid solid(ColorGrid(4, std::vector<std::vector<std::optional<BasicColor>>>(
                                                 4, std::vector<std::optional<BasicColor>>(4, red))));
        const auto fresh = makeScene(solid);
        const auto restarted = makeScene(smallPicture());
        restarted->pulse(VoxelCoordinateList(std::vector<VoxelCoordinate>{{0, 0, 0}}), 1.3, 0.01);
        QSignalSpy camera(restarted.get(), &GameScene::cameraChanged);
        restarted->restart(solid);

        QCOMPARE(camera.count(), 1);
        QCOMPARE(restarted->cameraPosition(), fresh->cameraPosition());
        QCOMPARE(restarted->cameraTarget(), fresh->cameraTarget());
        QVERIFY(restarted->colors() == solid);
        QCOMPARE(restarted->cubes()->count(), 64);
        QCOMPARE(restarted->emptyCells()->count(), 0);
        QVERIFY(!restarted->isAnimating());
    }

    void tablesHoldOneInstancePerCell()
    {
        const auto scene = makeScene(smallPicture());
        QCOMPARE(scene->cubes()->count(), 2);
        QCOMPARE(scene->emptyCells()->count(), 2);
        const CubeInstancing::Instance first = scene->cubes()->instance(0);
        QCOMPARE(first.position, QVector3D(0, 0, 0));
        // The table holds the cell's sRGB colour in linear light, as the renderer shades.
        const QColor srgb = smallPicture().color(0, 0, 0);
        const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
        QVERIFY(qAbs(first.color.redF() - linear(srgb.redF())) < 0.01f);
        QVERIFY(qAbs(first.color.greenF() - linear(srgb.greenF())) < 0.01f);
        QVERIFY(qAbs(first.color.blueF() - linear(srgb.blueF())) < 0.01f);
        QCOMPARE(scene->cubes()->instance(1).position, QVector3D(1, 1, 0));
        // The 100-unit cube mesh drawn 0.8 wide; wireframes are 0.8 already.
        QVERIFY(qFuzzyCompare(first.scale, 0.008f));
        QVERIFY(qFuzzyCompare(scene->emptyCells()->cells()[0].scale, 1.0f));
        QCOMPARE(scene->cameraTarget(), QVector3D(0.5f, 0.5f, 0));
        // The camera looks at its target.
        const QVector3D forward = scene->cameraRotation().rotatedVector(QVector3D(0, 0, -1));
        const QVector3D toTarget = (scene->cameraTarget() - scene->cameraPosition()).normalized();
        QVERIFY((forward - toTarget).length() < 1e-4f);
    }

    // A table handed over again changes in place: only the entries that
    // differ are packed, the renderer gets it only when one did, and a
    // changed colour or size is what the renderer then reads.
    void anInstanceTableUpdatedInPlaceShowsTheNewCells()
    {
        CubeInstancing table;
        const QColor red = smallPicture().color(0, 0, 0);
        const QColor blue = smallPicture().color(0, 1, 1);
        std::vector<CubeInstancing::Instance> cells{{{0, 0, 0}, 0.008f, red}, {{1, 0, 0}, 0.008f, red}};
        table.setInstances(cells);
        const CubeInstancing::Instance before = table.instance(1);
        QCOMPARE(table.uploads(), 1);
        table.setInstances(cells);
        QCOMPARE(table.uploads(), 1);

        cells[1].color = blue;
        cells[1].scale = 0.004f;
        table.setInstances(cells);
        QCOMPARE(table.uploads(), 2);
        QCOMPARE(table.instance(1).position, QVector3D(1, 0, 0));
        QVERIFY(qFuzzyCompare(table.instance(1).scale, 0.004f));
        QVERIFY(table.instance(1).color != before.color);
        QVERIFY(table.instance(1).color.blueF() > table.instance(1).color.redF());
        QCOMPARE(table.instance(0).color, before.color);

        cells.push_back({{2, 0, 0}, 0.008f, red});
        table.setInstances(cells);
        QCOMPARE(table.count(), 3);
        QCOMPARE(table.instance(2).position, QVector3D(2, 0, 0));
    }

    // The empty cells' wireframes are one line geometry: twelve edges per
    // cell about its centre at its scale, rebuilt for another number of
    // cells, and not handed over again when nothing changed.
    void theWireframesAreOneGeometryOfTwelveEdgesPerCell()
    {
        EmptyCellGeometry geometry;
        const auto check = [&](const std::vector<EmptyCellGeometry::Cell>& cells) {
            const QByteArray vertices = geometry.vertexData();
            const QByteArray indices = geometry.indexData();
            constexpr int stride = EmptyCellGeometry::floatsPerVertex;
            QCOMPARE(vertices.size(), qsizetype(cells.size() * 8 * stride * sizeof(float)));
            QCOMPARE(indices.size(), qsizetype(cells.size() * 24 * sizeof(std::uint32_t)));
            const auto* index = reinterpret_cast<const std::uint32_t*>(indices.constData());
            const auto* position = reinterpret_cast<const float*>(vertices.constData());
            for (std::size_t cell = 0; cell < cells.size(); ++cell)
                for (int i = 0; i < 24; ++i) {
                    // Every edge of a cell joins two of its own corners.
                    const std::uint32_t corner = index[cell * 24 + std::size_t(i)];
                    QCOMPARE(corner / 8, std::uint32_t(cell));
                    const float* vertex = position + corner * stride;
                    for (int axis = 0; axis < 3; ++axis) {
                        QVERIFY(qAbs(qAbs(vertex[axis] - cells[cell].centre[axis]) - 0.4f * cells[cell].scale) < 1e-5f);
                        // The centre the shader breathes the cell about.
                        QCOMPARE(vertex[3 + axis], cells[cell].centre[axis]);
                    }
                    QCOMPARE(vertex[6], cells[cell].breathingSince.value_or(0.0f));
                    QCOMPARE(vertex[7], cells[cell].breathingSince ? 1.0f : 0.0f);
                }
        };
        std::vector<EmptyCellGeometry::Cell> cells{{{0, 0, 0}, 1.0f, {}}, {{3, 1, 2}, 1.0f, 0.5f}};
        geometry.setCells(cells);
        check(cells);
        const int uploads = geometry.uploads();
        geometry.setCells(cells);
        QCOMPARE(geometry.uploads(), uploads);

        cells[1].scale = 0.5f;
        geometry.setCells(cells);
        check(cells);
        cells.push_back({{5, 5, 5}, 1.04f, {}});
        geometry.setCells(cells);
        check(cells);
        QCOMPARE(geometry.uploads(), uploads + 2);
        geometry.setCells({});
        check({});
    }

    // Bounced empty cells wait for their turn undrawn; once the transition
    // has settled, every empty cell of the new picture is drawn again.
    void everyEmptyCellIsDrawnOnceTheBounceSettles()
    {
        const auto scene = makeScene(smallPicture());
        const PictureGrid next(ColorGrid{{{none, none, red}, {none, none, none}}});
        std::vector<VoxelCoordinate> all;
        for (std::int64_t y = 0; y < 2; ++y)
            for (std::int64_t x = 0; x < 3; ++x)
                all.push_back({x, y, 0});
        scene->showContentVersion(1, next, VoxelCoordinateList(all), false);
        QUORVANE_TRY_COMPARE(scene->colors(), next);
        QUORVANE_TRY_VERIFY(!scene->isAnimating());
        QCOMPARE(scene->emptyCells()->count(), 5);
        for (const EmptyCellGeometry::Cell& cell : scene->emptyCells()->cells())
            QVERIFY(qFuzzyCompare(cell.scale, 1.0f));
        QCOMPARE(scene->cubes()->count(), 1);
    }

    // The breathing is one action shared by every empty cell: once it runs,
    // the scene moves only its one clock on, and the geometry it drew the
    // cells with is not handed over again. Each cell keeps its own start,
    // a fixed step after the one before it in layer, row, column order.
    void breathingMovesOneClockAndRewritesNoCell()
    {
        const PictureGrid blank(ColorGrid(2, std::vector<std::vector<std::optional<BasicColor>>>(
                                                 3, std::vector<std::optional<BasicColor>>(4))));
        const auto scene = makeScene(blank);
        scene->handleAppear(true, blank);
        QVERIFY(scene->isAnimating());
        const int uploads = scene->emptyCells()->uploads();
        const std::vector<EmptyCellGeometry::Cell> cells = scene->emptyCells()->cells();
        QCOMPARE(cells.size(), std::size_t(24));
        for (std::size_t i = 0; i < cells.size(); ++i) {
            QVERIFY(cells[i].breathingSince.has_value());
            QVERIFY(qAbs(*cells[i].breathingSince - float(i) * 0.032f) < 1e-5f);
            QCOMPARE(cells[i].scale, 1.0f);
        }

        QSignalSpy ticks(scene.get(), &GameScene::breathingTimeChanged);
        std::vector<double> clock;
        connect(scene.get(), &GameScene::breathingTimeChanged, this, [&] { clock.push_back(scene->breathingTime()); });
        QUORVANE_TRY_VERIFY(ticks.count() >= 3);
        QVERIFY(clock[1] != clock[0] && clock[2] != clock[1]);
        // A frame drawn for something else does not move the breathing on.
        const int before = ticks.count();
        scene->refreshForFrame();
        QCOMPARE(ticks.count(), before);
        QCOMPARE(scene->emptyCells()->uploads(), uploads);
        QCOMPARE(scene->emptyCells()->cells(), cells);

        // A picture with a cube in it does not breathe: its cells carry no start.
        scene->update(smallPicture(), {}, true);
        QVERIFY(!scene->isAnimating());
        for (const EmptyCellGeometry::Cell& cell : scene->emptyCells()->cells())
            QVERIFY(!cell.breathingSince);
    }

    void laterInputsDoNotReplaceTheFirstPicture()
    {
        const auto scene = makeScene(smallPicture());
        const QVector3D camera = scene->cameraPosition();
        scene->setInitialColors(blankPicture());
        scene->setPaddingScale(3.0f);
        QCOMPARE(scene->colors(), smallPicture());
        QCOMPARE(scene->cameraPosition(), camera);
    }

    void contentVersionsBelowOneAreIgnored()
    {
        const auto scene = makeScene(smallPicture());
        QSignalSpy reports(scene.get(), &GameScene::contentTransitionScheduled);
        for (const int version : {0, -4})
            scene->showContentVersion(version, blankPicture(), {}, true);
        QCOMPARE(reports.count(), 0);
        QCOMPARE(scene->colors(), smallPicture());
    }

    void reportsTheTransitionBeforeItStarts_data()
    {
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<int>("bounced");
        QTest::addColumn<double>("seconds");
        QTest::newRow("reduced motion") << true << 1 << 0.0;
        QTest::newRow("no bounce") << false << 0 << 0.12;
        QTest::newRow("one cell") << false << 1 << 0.205;
    }

    void reportsTheTransitionBeforeItStarts()
    {
        QFETCH(bool, reduceMotion);
        QFETCH(int, bounced);
        QFETCH(double, seconds);
        const auto scene = makeScene(blankPicture());
        const PictureGrid next = smallPicture();
        std::vector<VoxelCoordinate> cells;
        if (bounced)
            cells.push_back({0, 0, 0});
        bool sawOldPicture = false;
        connect(scene.get(), &GameScene::contentTransitionScheduled, this,
                [&] { sawOldPicture = scene->colors() == blankPicture(); });
        QSignalSpy reports(scene.get(), &GameScene::contentTransitionScheduled);

        scene->showContentVersion(3, next, VoxelCoordinateList(cells), reduceMotion);
        QCOMPARE(reports.count(), 1);
        QCOMPARE(reports[0][0].toInt(), 3);
        QVERIFY(qAbs(reports[0][1].toDouble() - seconds) < 1e-9);
        QVERIFY(sawOldPicture);
        // Reduced motion changes the picture at once; otherwise after the fade.
        QCOMPARE(scene->colors() == next, reduceMotion);
        QUORVANE_TRY_COMPARE(scene->colors(), next);
        QUORVANE_TRY_VERIFY(!scene->isAnimating());
        QVERIFY(qFuzzyCompare(scene->contentOpacity(), 1.0));
        QVERIFY(qFuzzyCompare(scene->cubes()->instance(0).scale, 0.008f));
    }

    void breathesOnAppearOnlyWhenAskedAndEmpty_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<PictureGrid>("picture");
        QTest::addColumn<bool>("breathes");
        QTest::newRow("empty") << true << blankPicture() << true;
        QTest::newRow("one occupied cell") << true << smallPicture() << false;
        QTest::newRow("not asked") << false << blankPicture() << false;
    }

    void breathesOnAppearOnlyWhenAskedAndEmpty()
    {
        QFETCH(bool, enabled);
        QFETCH(PictureGrid, picture);
        QFETCH(bool, breathes);
        const auto scene = makeScene(picture);
        scene->handleAppear(enabled, picture);
        QCOMPARE(scene->isAnimating(), breathes);
    }

    void gizmoCameraTurnsWithThePictureCamera_data()
    {
        QTest::addColumn<QQuaternion>("rotation");
        QTest::addColumn<QVector3D>("position");
        QTest::newRow("unturned") << QQuaternion() << QVector3D(1, 1, 5);
        QTest::newRow("quarter turn about Y") << QQuaternion::fromAxisAndAngle(0, 1, 0, 90) << QVector3D(5, 1, -1);
        QTest::newRow("half turn about X") << QQuaternion::fromAxisAndAngle(1, 0, 0, 180) << QVector3D(1, -1, -5);
    }

    void gizmoCameraTurnsWithThePictureCamera()
    {
        QFETCH(QQuaternion, rotation);
        QFETCH(QVector3D, position);
        AxisGizmoScene gizmo;
        QMatrix4x4 transform;
        // The picture camera's place does not matter, only its turn.
        transform.translate(30, -2, 40);
        transform.rotate(rotation);
        gizmo.syncOrientation(transform);
        QVERIFY2((gizmo.cameraPosition() - position).length() < 1e-4f, qPrintable(QString::number(gizmo.cameraPosition().x())));
        QVERIFY(qAbs(QQuaternion::dotProduct(gizmo.cameraRotation(), rotation)) > 0.9999f);
    }

    void orbitKeepsTheDistanceAndZoomObeysItsSwitch()
    {
        QObject camera;
        camera.setProperty("position", QVariant::fromValue(QVector3D(0, 0, 10)));
        camera.setProperty("rotation", QVariant::fromValue(QQuaternion()));
        SceneCameraControl control;
        control.setCamera(&camera);
        control.setCenter(QVector3D(0, 0, 2));

        control.orbit(90 / SceneCameraControl::degreesPerPixel, 0);
        const QVector3D orbited = camera.property("position").value<QVector3D>();
        QVERIFY((orbited - QVector3D(-8, 0, 2)).length() < 1e-4f);
        const QQuaternion turned = camera.property("rotation").value<QQuaternion>();
        QVERIFY((turned.rotatedVector(QVector3D(0, 0, -1)) - QVector3D(1, 0, 0)).length() < 1e-4f);

        control.zoom(120);
        QCOMPARE(camera.property("position").value<QVector3D>(), orbited);
        control.setZoomEnabled(true);
        control.zoom(120);
        QVERIFY((camera.property("position").value<QVector3D>() - QVector3D(-7.2f, 0, 2)).length() < 1e-4f);
    }

    // 90 degrees seen over 160 pixels, 8 units away: a pixel covers a tenth
    // of a unit at the centre.
    void panMovesCameraAndCentreAlikeAndOrbitTurnsAboutTheMovedCentre()
    {
        QObject camera;
        camera.setProperty("position", QVariant::fromValue(QVector3D(0, 0, 10)));
        camera.setProperty("rotation", QVariant::fromValue(QQuaternion()));
        camera.setProperty("fieldOfView", 90.0);
        SceneCameraControl control;
        control.setCamera(&camera);
        control.setCenter(QVector3D(0, 0, 2));

        // Right and up: the picture follows, so the camera goes left and down.
        control.pan(10, -20, 160);
        QVERIFY((camera.property("position").value<QVector3D>() - QVector3D(-1, -2, 10)).length() < 1e-4f);
        QVERIFY((control.center() - QVector3D(-1, -2, 2)).length() < 1e-4f);
        QCOMPARE(camera.property("rotation").value<QQuaternion>(), QQuaternion());

        control.orbit(90 / SceneCameraControl::degreesPerPixel, 0);
        QVERIFY((camera.property("position").value<QVector3D>() - QVector3D(-9, -2, 2)).length() < 1e-4f);
    }
};

} // namespace
} // namespace quorvane

QTEST_MAIN(quorvane::GameSceneTest)
#include "GameSceneTest.moc"
