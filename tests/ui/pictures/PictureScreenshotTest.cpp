// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureGrid.h"
#include "game/levels/TargetPictures.h"
#include "support/ScreenshotRenderer.h"
#include "ui/pictures/GridImageDataDiff.h"
#include "ui/pictures/ScaleAnimation.h"
#include "EmptyCellGeometry.h"
#include "support/WaitBound.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QVector3D>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace quorvane {
namespace {

constexpr char scene[] = R"(
import QtQuick
import Quorvane.UI

Rectangle {
    width: 480
    height: 480
    color: "#101018"

    DDDCubeView {
        objectName: "cubes"
        anchors.fill: parent
        colors: picture
    }
}
)";

const QColor background("#101018");

// The colour a pixel shows most: the candidate nearest in chromaticity, so
// that lighting, which brightens or darkens a face, does not change the answer.
QString nearestColor(const QColor& pixel, const std::map<QString, QColor>& candidates)
{
    auto chroma = [](const QColor& c) {
        const double sum = c.redF() + c.greenF() + c.blueF() + 0.05;
        return QVector3D(float(c.redF() / sum), float(c.greenF() / sum), float(c.blueF() / sum));
    };
    QString best;
    double bestDistance = 1e9;
    for (const auto& [name, color] : candidates) {
        const double distance = (chroma(pixel) - chroma(color)).length() + std::abs(pixel.valueF() - color.valueF()) * 0.1;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = name;
        }
    }
    return best;
}

bool isBackground(const QColor& pixel)
{
    // The wireframes of empty cells tint the background a little, no more.
    return std::abs(pixel.red() - background.red()) < 24 && std::abs(pixel.green() - background.green()) < 24
        && std::abs(pixel.blue() - background.blue()) < 24;
}

class PictureScreenshotTest : public QObject {
    Q_OBJECT

private:
    // Renders `grid` and returns the screen point of each cell centre.
    bool render(testing::ScreenshotRenderer& renderer, const ColorGrid& grid, const QString& name)
    {
        renderer.engine().rootContext()->setContextProperty(QStringLiteral("picture"),
                                                            QVariant::fromValue(PictureGrid(grid)));
        return renderer.render(scene, name);
    }

    QPoint screenPoint(testing::ScreenshotRenderer& renderer, const VoxelCoordinate& cell)
    {
        QQuickItem* pictureView = renderer.item(QStringLiteral("pictureView"));
        QQuickItem* view = pictureView ? testing::findItem(*pictureView, QStringLiteral("sceneView3D")) : nullptr;
        if (!view)
            return {};
        QVector3D point;
        QMetaObject::invokeMethod(view, "mapFrom3DScene", Q_RETURN_ARG(QVector3D, point),
                                  Q_ARG(QVector3D, QVector3D(float(cell.x), float(cell.y), float(cell.z))));
        const QPointF scenePoint = view->mapToScene(QPointF(point.x(), point.y()));
        return (scenePoint * renderer.image().devicePixelRatio()).toPoint();
    }

    std::map<QString, QColor> candidates(const ColorGrid& grid)
    {
        std::map<QString, QColor> colors{{QStringLiteral("background"), background}};
        const PictureGrid picture(grid);
        for (const VoxelCoordinate& cell : GridImageDataDiff::occupiedCoordinates(grid))
            colors[picture.colorName(int(cell.z), int(cell.y), int(cell.x))] =
                picture.color(int(cell.z), int(cell.y), int(cell.x));
        return colors;
    }

private slots:
    void flatViewDrawsTheFirstLayerBottomUp()
    {
        // Row 0 coloured, row 1 empty; a second layer that must not show.
        const ColorGrid grid{{{BasicColor::red, BasicColor::blue}, {std::nullopt, std::nullopt}},
                             {{BasicColor::green, BasicColor::green}, {BasicColor::green, BasicColor::green}}};
        testing::ScreenshotRenderer renderer;
        renderer.engine().rootContext()->setContextProperty(QStringLiteral("picture"), QVariant::fromValue(PictureGrid(grid)));
        QVERIFY2(renderer.render("import QtQuick\nimport Quorvane.UI\n"
                                 "Rectangle { width: 200; height: 200; color: \"black\"\n"
                                 "  CubeView { objectName: \"flat\"; anchors.fill: parent; colors: picture } }",
                                 QStringLiteral("picture-flat-view")),
                 qPrintable(renderer.error()));
        QQuickItem* red = renderer.item(QStringLiteral("cell_0_0"));
        QQuickItem* emptyAbove = renderer.item(QStringLiteral("cell_1_0"));
        QVERIFY(red && emptyAbove && renderer.item(QStringLiteral("cell_0_1")));
        QVERIFY(red->y() > emptyAbove->y());
        QCOMPARE(red->property("color").value<QColor>(), PictureGrid(grid).color(0, 0, 0));
        // The coloured cells pop in once; empty ones are there from the start.
        QCOMPARE(emptyAbove->opacity(), 1.0);
        QUORVANE_TRY_COMPARE(red->opacity(), 1.0);
        QUORVANE_TRY_COMPARE(red->scale(), 1.0);
    }

    void flatViewOfNothingDrawsNothing()
    {
        for (const ColorGrid& grid : {ColorGrid{}, ColorGrid{{}}, ColorGrid{{{}}}}) {
            testing::ScreenshotRenderer renderer;
            renderer.engine().rootContext()->setContextProperty(QStringLiteral("picture"), QVariant::fromValue(PictureGrid(grid)));
            QVERIFY2(renderer.render("import QtQuick\nimport Quorvane.UI\n"
                                     "Item { width: 100; height: 100\n"
                                     "  CubeView { anchors.fill: parent; colors: picture } }",
                                     QStringLiteral("picture-flat-view-empty")),
                     qPrintable(renderer.error()));
            QVERIFY(!renderer.item(QStringLiteral("cells"))->isVisible());
        }
    }

    void flatPictureShowsItsCubesWhereTheCellsAre()
    {
        // The cross of ch1-l04: a red column at x 8, a lime row at y 8. A
        // flat level's picture is shown with its first layer only.
        const ColorGrid& target = TargetPictures::forLevel("ch1-l04");
        const ColorGrid flat(target.begin(), target.begin() + 1);
        testing::ScreenshotRenderer renderer;
        QVERIFY2(render(renderer, flat, QStringLiteral("picture-flat-ch1-l04")), qPrintable(renderer.error()));
        const QImage& image = renderer.image();
        const auto colors = candidates(flat);

        const struct {
            VoxelCoordinate cell;
            const char* color;
        } cells[] = {
            {{8, 1, 0}, "red"}, {{8, 14, 0}, "red"}, {{1, 8, 0}, "lime"}, {{14, 8, 0}, "lime"},
            {{2, 2, 0}, "background"}, {{13, 12, 0}, "background"},
        };
        for (const auto& c : cells) {
            const QPoint point = screenPoint(renderer, c.cell);
            QVERIFY2(image.rect().contains(point), qPrintable(QStringLiteral("cell off screen: %1,%2").arg(point.x()).arg(point.y())));
            const QColor pixel = image.pixelColor(point);
            QCOMPARE(nearestColor(pixel, colors), QString::fromLatin1(c.color));
        }
        QVERIFY(isBackground(image.pixelColor(image.width() - 4, 4)));
    }

    void solidPictureShowsTheHelix()
    {
        // A component the engine refuses to make only warns, and its part
        // is simply missing from the picture.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("\\.qml")));
        const ColorGrid& helix = TargetPictures::forLevel("ch2-l16");
        testing::ScreenshotRenderer renderer;
        QVERIFY2(render(renderer, helix, QStringLiteral("picture-solid-ch2-l16")), qPrintable(renderer.error()));
        const QImage& image = renderer.image();
        const auto colors = candidates(helix);

        // Every cube is drawn: the pixel at each occupied cell's centre shows
        // some cube, never the background. Black and gray cubes are too near
        // the dark background to tell apart by colour alone.
        const PictureGrid picture(helix);
        std::map<QString, int> seen;
        for (const VoxelCoordinate& cell : GridImageDataDiff::occupiedCoordinates(helix)) {
            const QPoint point = screenPoint(renderer, cell);
            QVERIFY(image.rect().contains(point));
            const QString name = picture.colorName(int(cell.z), int(cell.y), int(cell.x));
            if (name == QStringLiteral("black") || name == QStringLiteral("gray"))
                continue;
            const QString color = nearestColor(image.pixelColor(point), colors);
            QVERIFY2(color != QStringLiteral("background"),
                     qPrintable(QStringLiteral("no cube at %1,%2,%3").arg(cell.x).arg(cell.y).arg(cell.z)));
            ++seen[color];
        }
        // And each of the helix's colours shows somewhere.
        for (const auto& [name, color] : colors)
            if (name != QStringLiteral("background") && name != QStringLiteral("black") && name != QStringLiteral("gray"))
                QVERIFY2(seen[name] > 0, qPrintable(name));
        QVERIFY(isBackground(image.pixelColor(4, 4)));
        QVERIFY(isBackground(image.pixelColor(image.width() - 4, 4)));

        // The gizmo's three arrows in the bottom-left corner.
        const QRect gizmo = renderer.itemRect(QStringLiteral("axisGizmo"));
        QCOMPARE(gizmo.size(), QSize(115, 115) * image.devicePixelRatio());
        QCOMPARE(gizmo.bottomLeft(), QPoint(0, image.height() - 1));
        bool red = false, green = false, blue = false;
        for (int y = gizmo.top(); y <= gizmo.bottom(); ++y)
            for (int x = gizmo.left(); x <= gizmo.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                red = red || (pixel.red() > 200 && pixel.green() < 100 && pixel.blue() < 100);
                green = green || (pixel.green() > 150 && pixel.red() < 100 && pixel.blue() < 120);
                blue = blue || (pixel.blue() > 200 && pixel.red() < 60 && pixel.green() < 160);
            }
        QVERIFY(red && green && blue);

    }

    // A change fades the drawn picture as one image: halfway, each pixel is
    // the picture at full strength laid at the fade's opacity over what lies
    // beneath. Fading each cube and wireframe on its own instead would draw
    // the whole scene again in every frame of the fade, and where they
    // overlap it shows other colours.
    void aChangeFadesThePictureAsOneImage()
    {
        const ColorGrid& helix = TargetPictures::forLevel("ch2-l16");
        const ColorGrid empty(helix.size(), std::vector(helix.front().size(),
                                                       std::vector<std::optional<BasicColor>>(helix.front().front().size())));
        testing::ScreenshotRenderer renderer;
        QVERIFY2(render(renderer, helix, QStringLiteral("picture-fade-before")), qPrintable(renderer.error()));
        QQuickItem* cubes = renderer.item(QStringLiteral("cubes"));
        QQuickItem* pictureView = renderer.item(QStringLiteral("pictureView"));
        QVERIFY(cubes && pictureView);
        auto* scene = cubes->property("gameScene").value<QObject*>();
        QVERIFY(scene);

        // The gizmo stands over the picture and does not fade with it.
        cubes->setProperty("showAxisGizmo", false);
        const QImage full = renderer.window()->grabWindow().convertToFormat(QImage::Format_RGB32);
        pictureView->setVisible(false);
        const QImage beneath = renderer.window()->grabWindow().convertToFormat(QImage::Format_RGB32);
        pictureView->setVisible(true);

        // The fade lasts a few frames: a change whose fade passes by before
        // one of them falls halfway is undone and made again. On a loaded
        // machine a frame can outlast most of the fade, so it takes more tries.
        QImage halfway;
        double opacity = 1;
        for (int version = 1; version <= 40 && halfway.isNull(); ++version) {
            cubes->setProperty("colors", QVariant::fromValue(PictureGrid(empty)));
            cubes->setProperty("contentVersion", version);
            const auto isHalfway = [&] {
                opacity = scene->property("contentOpacity").toDouble();
                return opacity > 0.3 && opacity < 0.8;
            };
            if (QTest::qWaitFor(isHalfway, 1000)) {
                QImage grabbed = renderer.window()->grabWindow().convertToFormat(QImage::Format_RGB32);
                if (scene->property("contentOpacity").toDouble() == opacity)
                    halfway = grabbed;
            }
            // Back to the helix, at once, before the next try.
            QUORVANE_TRY_COMPARE(scene->property("contentOpacity").toDouble(), 1.0);
            cubes->setProperty("colors", QVariant::fromValue(PictureGrid(helix)));
            QMetaObject::invokeMethod(scene, "restart", Q_ARG(quorvane::PictureGrid, PictureGrid(helix)));
        }
        QVERIFY2(!halfway.isNull(), "no frame fell halfway through a fade");
        QVERIFY(halfway.save(QFileInfo(renderer.pngPath()).dir().filePath(QStringLiteral("picture-fade-halfway.png"))));
        QCOMPARE(halfway.size(), full.size());

        int worst = 0;
        QPoint worstAt;
        for (int y = 0; y < full.height(); ++y)
            for (int x = 0; x < full.width(); ++x) {
                const QColor shown = halfway.pixelColor(x, y);
                const QColor over = full.pixelColor(x, y);
                const QColor under = beneath.pixelColor(x, y);
                const auto expected = [&](int top, int bottom) { return opacity * top + (1 - opacity) * bottom; };
                const int difference = int(std::max({std::abs(shown.red() - expected(over.red(), under.red())),
                                                     std::abs(shown.green() - expected(over.green(), under.green())),
                                                     std::abs(shown.blue() - expected(over.blue(), under.blue()))}));
                if (difference > worst) {
                    worst = difference;
                    worstAt = {x, y};
                }
            }
        QVERIFY2(worst <= 3, qPrintable(QStringLiteral("opacity %1: %2 off at %3,%4")
                                            .arg(opacity)
                                            .arg(worst)
                                            .arg(worstAt.x())
                                            .arg(worstAt.y())));
    }

    // An empty picture breathes: each wireframe grows and shrinks about its
    // own centre, as the scene's breathing action has it at the moment the
    // frame shows. Two cells side by side, large: one at the scene's origin
    // and one beside it, so that a scale about any other point than each
    // cell's centre moves the second cell.
    void theEmptyWireframesBreatheEachAboutItsOwnCentre()
    {
        const ColorGrid pair{{{std::nullopt, std::nullopt}}};
        testing::ScreenshotRenderer renderer;
        renderer.engine().rootContext()->setContextProperty(QStringLiteral("picture"),
                                                            QVariant::fromValue(PictureGrid(pair)));
        QVERIFY2(renderer.render("import QtQuick\nimport Quorvane.UI\n"
                                 "Rectangle { width: 480; height: 480; color: \"black\"\n"
                                 "  DDDCubeView { objectName: \"cubes\"; anchors.fill: parent; colors: picture\n"
                                 "    showAxisGizmo: false; enableIdleWhenEmpty: true; reduceMotion: false } }",
                                 QStringLiteral("picture-breathing")),
                 qPrintable(renderer.error()));
        QObject* scene = renderer.item(QStringLiteral("cubes"))->property("gameScene").value<QObject*>();
        QVERIFY(scene);
        auto* cells = scene->property("emptyCells").value<EmptyCellGeometry*>();
        QVERIFY(cells && cells->count() == 2 && cells->cells()[0].breathingSince && cells->cells()[1].breathingSince);
        const std::array<double, 2> starts{*cells->cells()[0].breathingSince, *cells->cells()[1].breathingSince};
        const int middle = (screenPoint(renderer, {0, 0, 0}).x() + screenPoint(renderer, {1, 0, 0}).x()) / 2;

        // Each cell's lines: what rises above the black background, left and
        // right of the point between their centres.
        struct Frame {
            double time = 0; // on the breathing's clock
            std::array<QRectF, 2> cells;
        };
        const auto measure = [&](const QImage& image) {
            std::array<QRect, 2> boxes;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) > 3)
                        boxes[x < middle ? 0 : 1] |= QRect(x, y, 1, 1);
            return std::array<QRectF, 2>{QRectF(boxes[0]), QRectF(boxes[1])};
        };
        const ScaleAnimation breathing = ScaleAnimation::idleBreathing();
        std::optional<Frame> low, high;
        const auto sample = [&] {
            const double time = scene->property("breathingTime").toDouble();
            const double scale = breathing.scaleAt(time - starts[1]);
            const bool wanted = (scale < 1.004 && !low) || (scale > 1.036 && !high);
            if (!wanted)
                return;
            // The frame taken shows the clock as it stands: this thread holds it.
            const QImage image = renderer.window()->grabWindow();
            (scale < 1.004 ? low : high) = Frame{time, measure(image)};
            image.save(QFileInfo(renderer.pngPath())
                           .dir()
                           .filePath(scale < 1.004 ? QStringLiteral("picture-breathing-low.png")
                                                   : QStringLiteral("picture-breathing-high.png")));
        };
        QVERIFY(testing::waitFor(
            [&] {
                sample();
                return low && high;
            },
            "frames at both ends of the breathing"));

        for (std::size_t cell = 0; cell < 2; ++cell) {
            const QRectF& small = low->cells[cell];
            const QRectF& large = high->cells[cell];
            QVERIFY2(!small.isEmpty() && !large.isEmpty(), "a wireframe is not drawn");
            // About its own centre: the box grows on every side alike.
            QVERIFY2((large.center() - small.center()).manhattanLength() <= 1.5,
                     qPrintable(QStringLiteral("cell %1 moved from %2,%3 to %4,%5")
                                    .arg(cell)
                                    .arg(small.center().x())
                                    .arg(small.center().y())
                                    .arg(large.center().x())
                                    .arg(large.center().y())));
            // By the action's scale, to within a pixel and a half.
            const double expected = small.width() * breathing.scaleAt(high->time - starts[cell])
                / breathing.scaleAt(low->time - starts[cell]);
            QVERIFY2(std::abs(large.width() - expected) <= 1.5,
                     qPrintable(QStringLiteral("cell %1 is %2 wide at its peak, %3 at rest; expected %4")
                                    .arg(cell)
                                    .arg(large.width())
                                    .arg(small.width())
                                    .arg(expected)));
        }
    }

    // The gizmo alone, with and without its letters: each letter adds its
    // strokes in its arrow's colour, over and beside the shaft.
    void theGizmoWritesALetterOnEachArrow()
    {
        const auto colouredPixels = [](const QImage& image) {
            std::array<int, 3> counts{}; // red, green, blue
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    counts[0] += pixel.red() > 150 && pixel.green() < 100 && pixel.blue() < 100;
                    counts[1] += pixel.green() > 120 && pixel.red() < 100 && pixel.blue() < 120;
                    counts[2] += pixel.blue() > 150 && pixel.red() < 80 && pixel.green() < 160;
                }
            return counts;
        };
        std::map<bool, std::array<int, 3>> counts;
        for (const bool labels : {false, true}) {
            testing::ScreenshotRenderer renderer;
            const QByteArray qml = "import QtQuick\nimport Quorvane.UI\nRectangle { width: 460; height: 460; color: \"#10131a\"\n"
                                   "  AxisGizmoScene { id: gizmo; showLabels: "
                + QByteArray(labels ? "true" : "false")
                // Turned so that no shaft runs upright or at the camera,
                // where a letter centred on it would hide along it.
                + "\n    Component.onCompleted: { const turn = Qt.matrix4x4(); turn.rotate(40, Qt.vector3d(0, 0, 1));"
                  " turn.rotate(35, Qt.vector3d(0, 1, 0)); syncOrientation(turn) } }\n  AxisGizmoNodes { id: nodes; gizmo: gizmo; viewHeight: 460 }\n"
                  "  TransparentSceneView { anchors.fill: parent; scene: nodes; camera: nodes.camera } }\n";
            QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
            QVERIFY2(renderer.render(qml, labels ? QStringLiteral("gizmo-letters") : QStringLiteral("gizmo-bare")),
                     qPrintable(renderer.error()));
            counts[labels] = colouredPixels(renderer.image());
        }
        for (std::size_t axis = 0; axis < 3; ++axis) {
            QVERIFY2(counts[false][axis] > 50, qPrintable(QStringLiteral("arrow %1 missing").arg(axis)));
            QVERIFY2(counts[true][axis] > counts[false][axis] + 8,
                     qPrintable(QStringLiteral("axis %1: %2 pixels with its letter, %3 without")
                                    .arg(axis)
                                    .arg(counts[true][axis])
                                    .arg(counts[false][axis])));
        }
    }

    // A picture taken down goes as a whole: none of its models is ever left
    // without its instance table or its geometry. Such a model draws one
    // plain cube, and the renderer builds that cube's pipeline while the
    // scene is being torn down.
    void aPictureTakenDownKeepsItsTablesUntilItsModelsAreGone()
    {
        testing::ScreenshotRenderer renderer;
        QVERIFY2(render(renderer, TargetPictures::forLevel("ch2-l16"), QStringLiteral("picture-taken-down")),
                 qPrintable(renderer.error()));
        QQuickItem* cubes = renderer.item(QStringLiteral("cubes"));
        QVERIFY(cubes);
        std::vector<std::unique_ptr<QSignalSpy>> losses;
        for (QObject* node : cubes->findChildren<QObject*>())
            if (node->inherits("QQuick3DModel")) {
                losses.push_back(std::make_unique<QSignalSpy>(node, SIGNAL(instancingChanged())));
                losses.push_back(std::make_unique<QSignalSpy>(node, SIGNAL(geometryChanged())));
            }
        // The cubes, the wireframes and the gizmo's arrows.
        QVERIFY2(losses.size() >= 2 * 4, qPrintable(QString::number(losses.size())));

        delete cubes;
        for (const auto& spy : losses)
            QCOMPARE(spy->count(), 0);
        QSignalSpy frames(renderer.window(), &QQuickWindow::frameSwapped);
        renderer.window()->update();
        QVERIFY(testing::waitForSignal(frames, "a frame after the pictures went"));
    }

    // A picture's table made where a gone one lay shows its own cubes. The
    // renderer keeps what it uploaded of a gone table, and a new table often
    // comes to lie at the gone one's address: a still picture, which never
    // changes after it is made, must not be taken for the gone one.
    void aTableMadeWhereAGoneOneLayShowsItsOwnCubes()
    {
        const ColorGrid red{{{BasicColor::red}}};
        const ColorGrid blue{{{BasicColor::blue}}};
        testing::ScreenshotRenderer renderer;
        renderer.engine().rootContext()->setContextProperty(QStringLiteral("picture"),
                                                            QVariant::fromValue(PictureGrid(red)));
        // The view stays; only the scene behind its cubes is made anew.
        QVERIFY2(renderer.render(R"(
import QtQuick
import Quorvane.UI

Rectangle {
    id: root
    width: 160
    height: 160
    color: "#101018"

    property GameScene scene: sceneMaker.createObject(root, {initialColors: picture})

    function showAnew(colors) {
        const gone = root.scene
        root.scene = sceneMaker.createObject(root, {initialColors: colors})
        gone.destroy()
    }

    Component {
        id: sceneMaker
        GameScene {}
    }

    GameSceneNodes {
        id: nodes
        scene: root.scene
    }

    TransparentSceneView {
        anchors.fill: parent
        scene: nodes
        camera: nodes.camera
    }
}
)",
                                 QStringLiteral("picture-table-made-anew")),
                 qPrintable(renderer.error()));
        QObject* root = renderer.window()->contentItem()->childItems().value(0);
        QVERIFY(root);
        const QPoint centre = renderer.image().rect().center();
        const std::map<QString, QColor> colors{{"red", QColor("red")}, {"blue", QColor("blue")}};
        QCOMPARE(nearestColor(renderer.image().pixelColor(centre), colors), QStringLiteral("red"));

        for (int round = 1; round <= 6; ++round) {
            const bool isBlue = round % 2 == 1;
            QVERIFY(QMetaObject::invokeMethod(root, "showAnew",
                                              Q_ARG(QVariant, QVariant::fromValue(PictureGrid(isBlue ? blue : red)))));
            const QString expected = QString::fromLatin1(isBlue ? "blue" : "red");
            QUORVANE_TRY_COMPARE(nearestColor(renderer.window()->grabWindow().pixelColor(centre), colors), expected);
        }
    }

    // At the size of a compare card the faint wireframes of a solid
    // level's 4,096 cells stay a faint haze: its brightest streaks stay
    // darker than the cubes, so the shape shows at a glance.
    void aSolidPictureStaysReadableAtCardSize_data()
    {
        QTest::addColumn<QString>("levelID");
        QTest::newRow("pillar") << "ch2-l01";
        QTest::newRow("helix") << "ch2-l16";
    }

    void aSolidPictureStaysReadableAtCardSize()
    {
        QFETCH(QString, levelID);
        testing::ScreenshotRenderer renderer;
        renderer.engine().rootContext()->setContextProperty(
            QStringLiteral("picture"), QVariant::fromValue(PictureGrid(TargetPictures::forLevel(levelID.toStdString()))));
        QByteArray card(scene);
        card.replace("width: 480", "width: 290").replace("height: 480", "height: 260");
        QVERIFY2(renderer.render(card, QStringLiteral("picture-card-") + levelID), qPrintable(renderer.error()));
        const QImage& image = renderer.image();
        std::vector<int> haze;
        std::vector<int> cubes;
        // The gizmo's corner aside.
        const QRect gizmo = renderer.itemRect(QStringLiteral("axisGizmo"));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (gizmo.contains(x, y))
                    continue;
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.hsvSaturationF() < 0.25)
                    haze.push_back(pixel.value());
                else if (pixel.hsvSaturationF() > 0.5)
                    cubes.push_back(pixel.value());
            }
        QVERIFY(!haze.empty() && cubes.size() > 200);
        std::sort(haze.begin(), haze.end());
        std::sort(cubes.begin(), cubes.end());
        const int brightestHaze = haze[haze.size() * 995 / 1000];
        const int typicalCube = cubes[cubes.size() / 2];
        QVERIFY2(brightestHaze < typicalCube * 0.8,
                 qPrintable(QStringLiteral("haze up to %1, cubes around %2").arg(brightestHaze).arg(typicalCube)));
    }

    // A view with rounded corners shows its scene the right way up to its
    // edges, and nothing of it beyond the corners' curves; without, it
    // fills its corners. The scene: green above the middle, red below,
    // reaching past the view on every side.
    void aRoundedViewCutsOnlyItsCorners_data()
    {
        QTest::addColumn<int>("radius");
        QTest::addColumn<QString>("corners");
        QTest::newRow("square") << 0 << "picture";
        QTest::newRow("rounded") << 24 << "background";
    }

    void aRoundedViewCutsOnlyItsCorners()
    {
        QFETCH(int, radius);
        QFETCH(QString, corners);
        testing::ScreenshotRenderer renderer;
        QByteArray qml = R"(
import QtQuick
import QtQuick3D
import Quorvane.UI

Rectangle {
    width: 200
    height: 200
    color: "#101018"

    Node {
        id: halves

        OrthographicCamera {
            id: camera
            z: 100
        }

        component Half: Model {
            property color color
            source: "#Rectangle"
            scale: Qt.vector3d(3, 1.2, 1)
            materials: PrincipledMaterial {
                baseColor: color
                lighting: PrincipledMaterial.NoLighting
            }
        }

        Half { y: 60; color: "#00ff00" }
        Half { y: -60; color: "#ff0000" }
    }

    TransparentSceneView {
        anchors.fill: parent
        scene: halves
        camera: camera
        cornerRadius: RADIUS
    }
}
)";
        qml.replace("RADIUS", QByteArray::number(radius));
        QVERIFY2(renderer.render(qml, QStringLiteral("rounded-view-") + QString::fromLatin1(QTest::currentDataTag())),
                 qPrintable(renderer.error()));
        const QImage& image = renderer.image();
        const std::map<QString, QColor> colors{
            {"background", background}, {"green", QColor("#00ff00")}, {"red", QColor("#ff0000")}};
        const auto shown = [&](int x, int y) { return nearestColor(image.pixelColor(x, y), colors); };
        const auto expected = [&](const char* picture) { return corners == "picture" ? QString::fromLatin1(picture) : corners; };
        const struct {
            QPoint at;
            QString colour;
        } points[] = {
            // The edges' middles and just inside the corners' curves.
            {{100, 1}, "green"}, {{1, 60}, "green"}, {{198, 140}, "red"}, {{100, 198}, "red"},
            {{10, 10}, "green"}, {{189, 189}, "red"},
            // The corners themselves.
            {{1, 1}, expected("green")}, {{198, 1}, expected("green")},
            {{1, 198}, expected("red")}, {{198, 198}, expected("red")},
        };
        for (const auto& point : points)
            QVERIFY2(shown(point.at.x(), point.at.y()) == point.colour,
                     qPrintable(QStringLiteral("(%1, %2) shows %3, not %4")
                                    .arg(point.at.x())
                                    .arg(point.at.y())
                                    .arg(shown(point.at.x(), point.at.y()), point.colour)));
    }
};

} // namespace
} // namespace quorvane

QTEST_MAIN(quorvane::PictureScreenshotTest)
#include "PictureScreenshotTest.moc"
