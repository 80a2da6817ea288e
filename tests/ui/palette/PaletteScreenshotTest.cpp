// SPDX-License-Identifier: GPL-3.0-or-later
// The palettes in a real window: what they draw at known points, and a drag
// from the sidebar reported with the block's definition.
#include "PaletteFixture.h"
#include "support/PixelColors.h"
#include "support/ScreenshotRenderer.h"
#include "ui/bridge/BlockDefinitionData.h"
#include "ui/bridge/ModelConversions.h"
#include "ui/style/ThemeColor.h"

#include <QJSValue>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace quorvane {

using testing::PaletteFixture;

namespace {

// The built-in palette in a sidebar; two small sidebars, the second showing
// its delete face; the sheet and the strip over an operator and a constant.
constexpr char scene[] = R"(
import QtQuick
import Quorvane.UI
import Quorvane.Testing

Rectangle {
    width: 1000
    height: 740
    color: ThemeColor.backgroundPrimary

    property var reports: []

    BlockPaletteSidebarView {
        objectName: "sidebar"
        x: 20; y: 20; width: 300; height: 700
        blockDefinitions: PaletteFixture.builtInBlocks()
        configuration: PaletteFixture.builtInConfiguration()
        onBlockDragged: (definition, globalPoint) => parent.reports.push("dropped " + definition.name)
        onDragChanged: (definition, globalPoint) => {
            const report = definition === undefined ? "cleared" : "moving " + definition.name
            if (parent.reports[parent.reports.length - 1] !== report || report === "cleared")
                parent.reports.push(report)
        }
    }

    BlockPaletteSidebarView {
        objectName: "plainSidebar"
        x: 340; y: 20; width: 300; height: 340
        blockDefinitions: PaletteFixture.blocksNamed(["Add"])
        configuration: PaletteFixture.configuration([{ category: "Operators" }])
    }

    BlockPaletteSidebarView {
        objectName: "trashSidebar"
        x: 340; y: 380; width: 300; height: 340
        blockDefinitions: PaletteFixture.blocksNamed(["Add"])
        configuration: PaletteFixture.configuration([{ category: "Operators" }])
        isHighlightedAsTrash: true
    }

    BlockPaletteSheet {
        objectName: "sheet"
        x: 660; y: 20; width: 320; height: 400
        blockDefinitions: PaletteFixture.blocksNamed(["Add", "Subtract", "Pi"])
        configuration: PaletteFixture.configuration([{ category: "Operators" }, { category: "Constants" }])
    }

    BlockPaletteView {
        objectName: "strip"
        x: 660; y: 440; width: 320
        blockDefinitions: PaletteFixture.blocksNamed(["Add", "Subtract", "Pi"])
        configuration: PaletteFixture.configuration([{ category: "Constants" }, { category: "Operators" }])
    }
}
)";

// Takes the expected colour from the block's own definition, so the checks compare the drawing
// with the data and not with a colour written out here.
QColor blockColor(const QString& name)
{
    return toQColor(PaletteFixture::blocksNamed({name}).definitions().front().color());
}

using testing::at;
using testing::near;
using testing::over;
using testing::withOpacity;

} // namespace

// The scene is rendered once, in initTestCase(), and the tests read that one picture or drive its
// window. Qt Test calls initTestCase() before the other slots and skips them all if it fails, so
// they can rely on the window and the image being there.
class PaletteScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Checked first, so that a run without a display stops with this advice and not with an
        // error from opening the window.
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        // Has to come before the render: the scene imports Quorvane.Testing and would not load
        // without the registration.
        fixture_.registerAsSingleton();
        QVERIFY2(renderer_.render(scene, QStringLiteral("palettes")), qPrintable(renderer_.error()));
        qInfo().noquote() << "screenshot:" << renderer_.pngPath();
    }

    void drawsAtKnownPoints_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QPointF>("where"); // fractions of the item's width and height
        QTest::addColumn<QColor>("expected");
        // False turns the check round: the row then passes only if the expected colour is not
        // found at the point.
        QTest::addColumn<bool>("matches");
        // The preview is as large as its face is drawn, so that it is
        // pointed at and read out where it is seen: the body reaches the
        // preview's edges and no further.
        QTest::newRow("block body up to the preview's edge")
            << "palette_block_Variable X" << QPointF(0.5, 0.06) << blockColor("Variable X") << true;
        // A negative fraction lies outside the item: -0.15 is 15% of its height above the top
        // edge. Together with the row before, it pins the body's edge from both sides.
        QTest::newRow("no body outside the preview")
            << "palette_block_Variable X" << QPointF(0.5, -0.15) << blockColor("Variable X") << false;
        // Add belongs to Operators, so its colour serves as that of the category.
        QTest::newRow("selected chip in its category's colour")
            << "category_Operators" << QPointF(0.06, 0.5) << blockColor("Add") << true;
        QTest::newRow("sheet row swatch in the block's colour") << "swatch" << QPointF(0.5, 0.5) << blockColor("Add")
                                                                << true;
        QTest::newRow("strip row beyond its blocks")
            << "blockRow" << QPointF(0.97, 0.5) << ThemeColor::backgroundSecondary() << true;
    }

    void drawsAtKnownPoints()
    {
        QFETCH(QString, item);
        QFETCH(QPointF, where);
        QFETCH(QColor, expected);
        QFETCH(bool, matches);
        const QRect rect = renderer_.itemRect(item);
        // A missing item is reported by name here; otherwise the test would go on to read a pixel
        // at a meaningless place.
        QVERIFY2(!rect.isEmpty(), qPrintable("no item " + item));
        const QColor actual = renderer_.image().pixelColor(at(rect, where.x(), where.y()));
        // One comparison serves both kinds of row, and the message changes with it to "expected
        // anything but" when matches is false.
        QVERIFY2(near(actual, expected, 8) == matches,
                 qPrintable(QStringLiteral("found %1, expected %2%3")
                                .arg(actual.name(), matches ? "" : "anything but ", expected.name())));
    }

    // The same panel with and without its delete face, below its one section.
    void theDeleteFaceTintsTheWholePanel_data()
    {
        QTest::addColumn<QPointF>("where");
        // The panels are 300 by 340, so this point is 150 across and 306 down, while the header's
        // point is 270 across and about 27 down.
        QTest::newRow("below the sections") << QPointF(0.5, 0.9);
        QTest::newRow("over the header") << QPointF(0.9, 0.08);
    }

    void theDeleteFaceTintsTheWholePanel()
    {
        QFETCH(QPointF, where);
        // Both sidebars have the same size, blocks and configuration and differ only in
        // isHighlightedAsTrash, so the same fractions meet the same content in each. Changing one
        // of them in the scene means changing the other.
        const QRect plain = renderer_.itemRect("plainSidebar");
        const QRect trash = renderer_.itemRect("trashSidebar");
        const QColor underneath = renderer_.image().pixelColor(at(plain, where.x(), where.y()));
        const QColor actual = renderer_.image().pixelColor(at(trash, where.x(), where.y()));
        // Worked out from the pixel of the plain panel, so the same check holds over the header
        // and over the empty area, whatever their colours are.
        const QColor expected = over(underneath, withOpacity(ThemeColor::destructive(), 0.25));
        QVERIFY2(near(actual, expected, 6), qPrintable(QStringLiteral("found %1, expected %2 over %3")
                                                            .arg(actual.name(), expected.name(), underneath.name())));
    }

    // A drag of the Add block well away from the palette reports the block's
    // definition and the release point, then clears the drag twice.
    void aDragFromTheSidebarReportsTheDrop()
    {
        QQuickItem* sidebar = renderer_.item("sidebar");
        // Searched for inside this sidebar, because the other palettes in the scene offer an Add
        // block as well.
        QQuickItem* add = testing::findItem(*sidebar, "palette_block_Add");
        QVERIFY(add);
        // The signal is declared in QML and has no C++ member to point to, so it is named by text.
        // The argument types have to match its declaration, or the spy connects to nothing and
        // counts no drops.
        QSignalSpy drops(sidebar, SIGNAL(blockDragged(QVariant, QPointF)));
        // The middle of the block in scene coordinates, which the simulated mouse events take as
        // window positions.
        const QPoint start = add->mapToScene(QPointF(add->width() / 2, add->height() / 2)).toPoint();
        // About 421 points from the press. The sidebar spans 20 to 320 across, so a start within
        // it ends at 440 or more, well outside.
        const QPoint end = start + QPoint(420, 30);

        QQuickWindow* window = renderer_.window();
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        // Ten even steps of (42, 3), the last one landing exactly on the release point, so the
        // drag is seen moving before it ends.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window, start + (end - start) * step / 10);
        QTest::mouseRelease(window, Qt::LeftButton, {}, end);

        // Also guards the reads of the first drop below, as a mismatch returns at once.
        QCOMPARE(drops.count(), 1);
        const BlockDefinitionData dropped = drops.at(0).at(0).value<BlockDefinitionData>();
        // The sidebar's blocks and this id come from two separate registries, so the check also
        // relies on a built-in block having the same id in each.
        QCOMPARE(dropped.id, PaletteFixture::definitionId("Add"));
        QCOMPARE(dropped.name, "Add");
        QCOMPARE(drops.at(0).at(1).toPointF(), QPointF(end));
        // The reports are kept by the scene's root, the sidebar's parent. The property holds a
        // JavaScript array, which arrives as a QJSValue and has to be turned into a variant before
        // it can be read as a list.
        const QStringList reports = renderer_.item("sidebar")->parentItem()->property("reports").value<QJSValue>()
                                        .toVariant().toStringList();
        // The ten moves leave a single "moving Add" because the scene drops a report equal to the
        // last one. It makes an exception for "cleared", so that both clears show up here.
        QCOMPARE(reports, (QStringList{"moving Add", "dropped Add", "cleared", "cleared"}));
    }

private:
    // Declared before the renderer and so destroyed after it: the singleton the scene uses stays
    // alive until the renderer is gone.
    PaletteFixture fixture_;
    testing::ScreenshotRenderer renderer_;
};

} // namespace quorvane

QTEST_MAIN(quorvane::PaletteScreenshotTest)
#include "PaletteScreenshotTest.moc"
