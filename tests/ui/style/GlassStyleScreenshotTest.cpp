// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/style/ThemeColor.h"
#include "support/PixelColors.h"
#include "support/ScreenshotRenderer.h"

#include <QGuiApplication>
#include <QTest>

namespace quorvane {

namespace {

// The three button variants, the toggle off and on, and a panel with its
// header over the primary background. A band of content across the panel's
// top shows whether its corners are cut round.
constexpr char scene[] = R"(
import QtQuick
import Quorvane.UI

Rectangle {
    width: 660
    height: 360
    color: ThemeColor.backgroundPrimary

    Column {
        x: 40
        y: 40
        spacing: 24

        GlassButtonStyle { objectName: "standardButton"; width: 180; height: 44; text: "Standard" }
        GlassButtonStyle { objectName: "secondaryButton"; width: 180; height: 44; text: "Secondary"; variant: GlassButtonStyle.Secondary }
        GlassButtonStyle { objectName: "accentButton"; width: 180; height: 44; text: "Accent"; variant: GlassButtonStyle.Accent }
    }

    Column {
        x: 270
        y: 44
        spacing: 28

        GlassToggleStyle { objectName: "toggleOff"; text: "Music" }
        GlassToggleStyle { objectName: "toggleOn"; text: "Sound effects"; checked: true }
    }

    GlassPanel {
        objectName: "panel"
        x: 420
        y: 40
        width: 200
        height: 280
        title: "Block Palette"

        Rectangle {
            objectName: "band"
            width: parent.width
            height: 60
            color: ThemeColor.accent
        }

        PanelHeader {
            x: 16
            y: 76
            title: "Block Library"
            subtitle: "Drag blocks into the graph"
            icon: "square.stack.3d.down.right"
        }
    }
}
)";

using testing::at;
using testing::describe;
using testing::near;
using testing::over;
using testing::withOpacity;

} // namespace

class GlassStyleScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        QVERIFY2(renderer_.render(scene, QStringLiteral("glass-styles")), qPrintable(renderer_.error()));
        qInfo().noquote() << "screenshot:" << renderer_.pngPath();
    }

    // Below the sheen, far from the rim, a button shows its fill over its own
    // shadow, which the translucent glass lets through.
    void buttonBodiesShowTheirVariantsFill_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<double>("across");
        QTest::addColumn<QColor>("shadow");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<int>("tolerance");
        const QColor surface = ThemeColor::surfaceElevated();
        const QColor accent = ThemeColor::accent();
        QTest::newRow("standard") << QStringLiteral("standardButton") << 0.5 << ThemeColor::shadowInner()
                                  << withOpacity(surface, 0.4) << 4;
        // At 85% across and 80% down the diagonal gradient is 85% of its way
        // from 0.92 to 0.76; the fading sheen and glow add a little light.
        const double accentOpacity = 0.92 - 0.16 * 0.847;
        QTest::newRow("accent") << QStringLiteral("accentButton") << 0.85 << withOpacity(accent, 0.28)
                                << withOpacity(accent, accentOpacity) << 10;
    }

    void buttonBodiesShowTheirVariantsFill()
    {
        QFETCH(QString, button);
        QFETCH(double, across);
        QFETCH(QColor, shadow);
        QFETCH(QColor, fill);
        QFETCH(int, tolerance);
        const QRect rect = renderer_.itemRect(button);
        QVERIFY(!rect.isEmpty());
        const QColor shadowUnderGlass = withOpacity(shadow, fill.alphaF());
        const QColor expected = over(over(ThemeColor::backgroundPrimary(), shadowUnderGlass), fill);
        const QColor actual = renderer_.image().pixelColor(at(rect, across, 0.8));
        QVERIFY2(near(actual, expected, tolerance), qPrintable(describe(actual, expected)));
    }

    void buttonSheenBrightensTheTop_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("standard") << QStringLiteral("standardButton");
        QTest::newRow("secondary") << QStringLiteral("secondaryButton");
        QTest::newRow("accent") << QStringLiteral("accentButton");
    }

    void buttonSheenBrightensTheTop()
    {
        QFETCH(QString, button);
        const QRect rect = renderer_.itemRect(button);
        const QColor top = renderer_.image().pixelColor(at(rect, 0.1, 0.12));
        const QColor bottom = renderer_.image().pixelColor(at(rect, 0.1, 0.85));
        QVERIFY2(top.lightnessF() > bottom.lightnessF() + 0.03, qPrintable(describe(top, bottom)));
    }

    void toggleThumbSitsAtTheEndOfItsStateWithTheAccentOnlyWhenOn_data()
    {
        QTest::addColumn<QString>("toggle");
        QTest::addColumn<bool>("on");
        QTest::newRow("off") << QStringLiteral("toggleOff") << false;
        QTest::newRow("on") << QStringLiteral("toggleOn") << true;
    }

    void toggleThumbSitsAtTheEndOfItsStateWithTheAccentOnlyWhenOn()
    {
        QFETCH(QString, toggle);
        QFETCH(bool, on);
        const QRect rect = renderer_.itemRect(toggle);
        const int middle = rect.center().y();
        // Thumb centres: padding 3 plus half the 24-point thumb from either end of the 52-point track.
        const QColor leading = renderer_.image().pixelColor(rect.left() + 15, middle);
        const QColor trailing = renderer_.image().pixelColor(rect.left() + 37, middle);
        const QColor thumb = on ? trailing : leading;
        const QColor bareTrack = on ? leading : trailing;
        QVERIFY2(thumb.lightnessF() > bareTrack.lightnessF() + 0.05, qPrintable(describe(thumb, bareTrack)));
        const int blueLead = thumb.blue() - thumb.red();
        const QColor otherThumb = renderer_.image().pixelColor(
            renderer_.itemRect(on ? QStringLiteral("toggleOff") : QStringLiteral("toggleOn")).left() + (on ? 15 : 37),
            renderer_.itemRect(on ? QStringLiteral("toggleOff") : QStringLiteral("toggleOn")).center().y());
        QCOMPARE(blueLead > otherThumb.blue() - otherThumb.red(), on);
    }

    void panelIsFaintGlassWithALightRim()
    {
        const QRect rect = renderer_.itemRect(QStringLiteral("panel"));
        const QColor fill = withOpacity(ThemeColor::surfaceElevated(), 0.1);
        const QColor shadow = QColor::fromRgbF(0, 0, 0, float(0.33 * fill.alphaF()));
        const QColor expected = over(over(ThemeColor::backgroundPrimary(), shadow), fill);
        const QColor inside = renderer_.image().pixelColor(at(rect, 0.5, 0.8));
        QVERIFY2(near(inside, expected, 3), qPrintable(describe(inside, expected)));
        const QColor rim = renderer_.image().pixelColor(rect.left(), rect.center().y());
        QVERIFY2(rim.lightnessF() > inside.lightnessF() + 0.05, qPrintable(describe(rim, inside)));
    }

    void panelCutsItsContentRoundAtTheCorners()
    {
        const QRect band = renderer_.itemRect(QStringLiteral("band"));
        const QColor accent = ThemeColor::accent();
        const QColor shown = renderer_.image().pixelColor(at(band, 0.5, 0.5));
        QVERIFY2(near(shown, accent, 3), qPrintable(describe(shown, accent)));
        // Outside a 24-point corner arc, one point in from both edges.
        const QColor corner = renderer_.image().pixelColor(band.left() + 1, band.top() + 1);
        QVERIFY2(corner.lightnessF() < 0.15, qPrintable(describe(corner, ThemeColor::backgroundPrimary())));
    }

private:
    testing::ScreenshotRenderer renderer_;
};

} // namespace quorvane

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    quorvane::GlassStyleScreenshotTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "GlassStyleScreenshotTest.moc"
