// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/effects/PlacementRipple.h"

#include <QTest>

namespace quorvane {

// Checks the arithmetic behind the placement ripple without drawing anything: the two durations,
// the mapping from elapsed time to progress, the scale, opacity and line width of the rings at a
// given progress, the size test that decides whether to draw, and the vectors packed for the
// shader. PlacementRipple is called through static functions only, so the tests share no state and
// may run in any order. Table-driven tests take their rows from the slot of the same name ending
// in _data.
class PlacementRippleTest : public QObject {
    Q_OBJECT

private slots:
    void reducedMotionPlaysTheShortVersion()
    {
        QCOMPARE(PlacementRipple::duration(false), 0.52);
        QCOMPARE(PlacementRipple::duration(true), 0.22);
    }

    void progressRunsFromZeroToOneAndStops_data()
    {
        // Progress is elapsed over duration held within 0 and 1, and the ripple has ended once
        // elapsed reaches the duration. So 0.26 of 0.52 gives 0.5, still running, while 3.0 of
        // 0.52 gives 1.0, ended.
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<double>("duration");
        QTest::addColumn<double>("progress");
        QTest::addColumn<bool>("ended");
        QTest::newRow("start") << 0.0 << 0.52 << 0.0 << false;
        QTest::newRow("half way") << 0.26 << 0.52 << 0.5 << false;
        QTest::newRow("just before the end") << 0.5 << 0.52 << 0.5 / 0.52 << false;
        QTest::newRow("the end") << 0.52 << 0.52 << 1.0 << true;
        QTest::newRow("late frame is capped") << 3.0 << 0.52 << 1.0 << true;
        QTest::newRow("clock before the start") << -0.1 << 0.52 << 0.0 << false;
        QTest::newRow("short version ends sooner") << 0.22 << 0.22 << 1.0 << true;
        // A plain division would be 0.0 / 0.0, which is not a number; the row demands a finished
        // ripple instead.
        QTest::newRow("no duration is over at once") << 0.0 << 0.0 << 1.0 << true;
    }

    void progressRunsFromZeroToOneAndStops()
    {
        QFETCH(double, elapsed);
        QFETCH(double, duration);
        QFETCH(double, progress);
        QFETCH(bool, ended);
        QCOMPARE(PlacementRipple::progress(elapsed, duration), progress);
        QCOMPARE(PlacementRipple::hasEnded(elapsed, duration), ended);
    }

    // At the start every ring lies on the block's border and the first, the
    // most opaque, is the one seen; half way the first has grown by three
    // quarters of its growth and kept a quarter of its opacity.
    void ringsAtKnownMoments()
    {
        const auto start = PlacementRipple::rings(0.0);
        // Both tables need one entry for each ring, because the loop below indexes them up to
        // ringCount.
        const double startOpacities[] = {1.0, 0.78, 0.56};
        const double halfWidths[] = {1.35, 1.025, 0.70};
        for (int i = 0; i < PlacementRipple::ringCount; ++i) {
            QCOMPARE(start[i].scale, 1.0);
            QCOMPARE(start[i].opacity, startOpacities[i]);
            QCOMPARE(start[i].lineHalfWidth, halfWidths[i]);
        }

        // The first ring's whole growth is 0.25, from 1.0 to 1.25, and three quarters of that is
        // 0.1875.
        const PlacementRing firstHalfWay = PlacementRipple::rings(0.5)[0];
        QCOMPARE(firstHalfWay.scale, 1.1875);
        QCOMPARE(firstHalfWay.opacity, 0.25);
    }

    // Every ring only grows, never past 1.25 times the block; later rings lag
    // behind earlier ones; the shared fade leaves nothing at the end.
    void ringsGrowLagAndFadeOut()
    {
        // Starting from 1.0 makes step 0 check as well that no ring begins smaller than the block.
        double previousScale[PlacementRipple::ringCount] = {1.0, 1.0, 1.0};
        for (int step = 0; step <= 100; ++step) {
            // Dividing an integer step, rather than adding 0.01 repeatedly, keeps rounding errors
            // from piling up: step 100 is exactly 1.0 and step 62 equals the literal 0.62 used
            // below.
            const double t = step / 100.0;
            const auto rings = PlacementRipple::rings(t);
            for (int i = 0; i < PlacementRipple::ringCount; ++i) {
                QVERIFY2(rings[i].scale >= previousScale[i] && rings[i].scale <= 1.25, qPrintable(QString::number(t)));
                QVERIFY(rings[i].opacity >= 0.0 && rings[i].opacity <= 1.0);
                previousScale[i] = rings[i].scale;
                // The first ring has no earlier one to lag behind.
                if (i > 0)
                    QVERIFY(rings[i].scale <= rings[i - 1].scale);
            }
            if (t <= 0.62)
                QCOMPARE(PlacementRipple::globalFade(t), 1.0);
        }
        // QCOMPARE is fuzzy for doubles, but relative to their size, so against 0.0 the opacity
        // must be exactly zero.
        for (const PlacementRing& ring : PlacementRipple::rings(1.0))
            QCOMPARE(ring.opacity, 0.0);
        // Progress outside 0 to 1 gives the rings of the nearer end.
        QCOMPARE(PlacementRipple::rings(7.0), PlacementRipple::rings(1.0));
        QCOMPARE(PlacementRipple::rings(-1.0), PlacementRipple::rings(0.0));
    }

    void drawsOnlyWithRoomForIt_data()
    {
        // Width and height of both view and block must exceed one point. Each refused row breaks
        // that for a single dimension and leaves the other three ample, so a dropped condition
        // shows up in its own row.
        QTest::addColumn<QSizeF>("viewSize");
        QTest::addColumn<QSizeF>("blockSize");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("block in a larger view") << QSizeF(200, 120) << QSizeF(150, 60) << true;
        QTest::newRow("just over one point") << QSizeF(1.5, 1.5) << QSizeF(1.5, 1.5) << true;
        QTest::newRow("view one point wide") << QSizeF(1, 120) << QSizeF(150, 60) << false;
        QTest::newRow("view one point high") << QSizeF(200, 1) << QSizeF(150, 60) << false;
        QTest::newRow("block one point wide") << QSizeF(200, 120) << QSizeF(1, 60) << false;
        QTest::newRow("block without height") << QSizeF(200, 120) << QSizeF(150, 0) << false;
    }

    void drawsOnlyWithRoomForIt()
    {
        QFETCH(QSizeF, viewSize);
        QFETCH(QSizeF, blockSize);
        QFETCH(bool, drawn);
        QCOMPARE(PlacementRipple::canDraw(viewSize, blockSize), drawn);
    }

    // What the shader receives is the rings' own values, one per component.
    void shaderValuesPackTheRings()
    {
        // The vectors hold floats and the rings doubles, hence the casts below. lineHalfWidths()
        // takes no progress, so a ring's line width may not change while the ripple plays.
        const auto rings = PlacementRipple::rings(0.3);
        const QVector4D scales = PlacementRipple::ringScales(0.3);
        const QVector4D opacities = PlacementRipple::ringOpacities(0.3);
        for (int i = 0; i < PlacementRipple::ringCount; ++i) {
            QCOMPARE(scales[i], float(rings[i].scale));
            QCOMPARE(opacities[i], float(rings[i].opacity));
            QCOMPARE(PlacementRipple::lineHalfWidths()[i], float(rings[i].lineHalfWidth));
        }
    }
};

} // namespace quorvane

// Plain calculations need neither an application object nor an event loop.
QTEST_APPLESS_MAIN(quorvane::PlacementRippleTest)
#include "PlacementRippleTest.moc"
