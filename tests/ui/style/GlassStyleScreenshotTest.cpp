// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/style/ThemeColor.h"
#include "support/PixelColors.h"
#include "support/ScreenshotRenderer.h"

#include <QGuiApplication>
#include <QList>
#include <QTest>

#include <algorithm>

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

// A colour with its channels multiplied by its opacity, as a painter blends.
struct Premultiplied {
    double r = 0, g = 0, b = 0, a = 0;

    static Premultiplied of(const QColor& c)
    {
        const double a = c.alphaF();
        return {c.redF() * a, c.greenF() * a, c.blueF() * a, a};
    }
    Premultiplied mixedWith(const Premultiplied& o, double t) const
    {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    // This laid over what lies below.
    Premultiplied over(const Premultiplied& below) const
    {
        return {r + below.r * (1 - a), g + below.g * (1 - a), b + below.b * (1 - a), a + below.a * (1 - a)};
    }
    // The screen blend: it brightens what lies below instead of covering it.
    Premultiplied screen(const Premultiplied& below) const
    {
        const auto channel = [](double s, double d) { return s + d - s * d; };
        return {channel(r, below.r), channel(g, below.g), channel(b, below.b), channel(a, below.a)};
    }
    // Laid over an opaque background.
    QColor on(const QColor& background) const
    {
        return QColor::fromRgbF(float(r + background.redF() * (1 - a)), float(g + background.greenF() * (1 - a)),
                                float(b + background.blueF() * (1 - a)));
    }
};

// A gradient's colours spread evenly over 0..1, read at t.
Premultiplied gradientAt(const QList<QColor>& colours, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    const double scaled = t * (colours.size() - 1);
    const int from = std::min(int(scaled), int(colours.size()) - 2);
    return Premultiplied::of(colours[from]).mixedWith(Premultiplied::of(colours[from + 1]), scaled - from);
}

// What a glass button of the variant should show at a pixel of its own,
// worked out from the theme's colours layer by layer: the fill, the sheen,
// the accent's glow and, on its edge, the rim, over the background and the
// shadow the glass lets through (`shadowShare` of its full strength).
QColor referenceGlass(const QString& variant, QSize size, QPoint pixel, bool onRim, double shadowShare)
{
    const QColor surface = ThemeColor::surfaceElevated();
    const QColor highlight = ThemeColor::highlight();
    const QColor accent = ThemeColor::accent();
    const QColor clear = Qt::transparent;
    const QPointF centre = QPointF(pixel) + QPointF(0.5, 0.5);
    const double w = size.width();
    const double h = size.height();
    const double down = centre.y() / h;
    const double diagonal = (centre.x() * w + centre.y() * h) / (w * w + h * h);

    Premultiplied glass;
    QColor shadow;
    double rim = 1;
    if (variant == QLatin1String("standard")) {
        glass = Premultiplied::of(withOpacity(surface, 0.4));
        glass = gradientAt({highlight, clear}, down / 0.5).over(glass);
        shadow = withOpacity(ThemeColor::shadowInner(), 0.4 * surface.alphaF());
    } else if (variant == QLatin1String("secondary")) {
        glass = gradientAt({withOpacity(surface, 0.7), withOpacity(ThemeColor::backgroundSecondary(), 0.82)}, diagonal);
        glass = gradientAt({withOpacity(highlight, 0.9), withOpacity(highlight, 0.18), clear}, down).over(glass);
        shadow = withOpacity(ThemeColor::shadowInner(), 0.75 * (0.7 + 0.82) / 2);
        rim = 0.9;
    } else {
        glass = gradientAt({withOpacity(accent, 0.92), withOpacity(accent, 0.76)}, diagonal);
        glass = gradientAt({withOpacity(highlight, 0.45), withOpacity(highlight, 0.08), clear}, down).over(glass);
        glass = gradientAt({withOpacity(highlight, 0.28), withOpacity(accent, 0.12), clear}, diagonal).screen(glass);
        shadow = withOpacity(accent, 0.28 * (0.92 + 0.76) / 2);
        rim = 0.8;
    }
    if (onRim)
        glass = Premultiplied::of(withOpacity(highlight, rim)).over(glass);
    return glass.on(over(ThemeColor::backgroundPrimary(), withOpacity(shadow, shadowShare)));
}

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

    // Each variant's sheen near the top, its body low down (both clear of
    // the caption) and its rim along the top edge are the theme's
    // translucent layers blended over what lies beneath: a glass that has
    // turned opaque, a sheen or rim drawn at full white, shows here.
    void buttonGlassMatchesTheThemesLayers_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QPointF>("at"); // fractions of the button's width and height
        QTest::addColumn<bool>("onRim");
        QTest::addColumn<double>("shadowShare");
        for (const char* variant : {"standard", "secondary", "accent"}) {
            const QString name = QString::fromLatin1(variant);
            QTest::addRow("%s-sheen", variant) << name << QPointF(0.1, 0.1) << false << 1.0;
            QTest::addRow("%s-body", variant) << name << QPointF(0.1, 0.8) << false << 1.0;
            // The shadow falls 3 down: only part of it reaches the top edge.
            QTest::addRow("%s-rim", variant) << name << QPointF(0.5, 0) << true << 0.3;
        }
    }

    void buttonGlassMatchesTheThemesLayers()
    {
        QFETCH(QString, variant);
        QFETCH(QPointF, at);
        QFETCH(bool, onRim);
        QFETCH(double, shadowShare);
        const QRect rect = renderer_.itemRect(variant + QStringLiteral("Button"));
        QVERIFY(!rect.isEmpty());
        const QPoint pixel(int(rect.width() * at.x()), int(rect.height() * at.y()));
        const QColor expected = referenceGlass(variant, rect.size(), pixel, onRim, shadowShare);
        const QColor actual = renderer_.image().pixelColor(rect.topLeft() + pixel);
        QVERIFY2(near(actual, expected, 4), qPrintable(describe(actual, expected)));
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
