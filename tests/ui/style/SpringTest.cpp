// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/style/AnimationTokens.h"
#include "ui/style/Spring.h"

#include <QTest>

#include <cmath>

// Checks spring curves, both the animation tokens' own and two built here, for where they settle,
// whether they overshoot and how closely their easing follows them. Each test's _data slot calls
// springs_data, so the tests run over the same rows. The metatype declaration lets a Spring travel
// through Qt Test's data columns.
Q_DECLARE_METATYPE(quorvane::Spring)

namespace quorvane {

class SpringTest : public QObject {
    Q_OBJECT

private slots:
    void springs_data()
    {
        QTest::addColumn<Spring>("spring");
        QTest::newRow("fast") << AnimationTokens::fastSpring();
        QTest::newRow("standard") << AnimationTokens::standardSpring();
        QTest::newRow("slow") << AnimationTokens::slowSpring();
        QTest::newRow("critically damped") << Spring::make<0.3, 1.0>();
        QTest::newRow("overdamped") << Spring::make<0.3, 1.6>();
    }

    void startsAtRestAndSettlesOnTheTarget_data() { springs_data(); }
    void startsAtRestAndSettlesOnTheTarget()
    {
        QFETCH(Spring, spring);
        QCOMPARE(spring.progress(0.0), 0.0);
        const double settled = spring.settlingTime();
        QVERIFY(settled > 0.0);
        // Samples on to three times the settling time, so a curve that swings back out of the
        // 0.001 band later fails too.
        for (double t = settled; t < settled * 3; t += settled / 50)
            QVERIFY2(std::abs(spring.progress(t) - 1.0) <= 0.001, qPrintable(QString::number(t)));
        QCOMPARE(spring.durationMilliseconds(), qRound(settled * 1000));
    }

    void overshootsOnlyWhenUnderdamped_data() { springs_data(); }
    void overshootsOnlyWhenUnderdamped()
    {
        QFETCH(Spring, spring);
        double peak = 0.0;
        for (double t = 0.0; t < spring.settlingTime(); t += spring.settlingTime() / 500)
            peak = std::max(peak, spring.progress(t));
        QCOMPARE(peak > 1.0, spring.dampingFraction() < 1.0);
    }

    void easingFollowsItsOwnSpringAndEndsExactlyOnTarget_data() { springs_data(); }
    void easingFollowsItsOwnSpringAndEndsExactlyOnTarget()
    {
        QFETCH(Spring, spring);
        const QEasingCurve easing = spring.easing();
        QCOMPARE(easing.valueForProgress(0.0), 0.0);
        // The spring itself may still be 0.001 off here; the easing must land on 1 within
        // QCOMPARE's far tighter tolerance.
        QCOMPARE(easing.valueForProgress(1.0), 1.0);
        for (double fraction : {0.05, 0.2, 0.5, 0.9})
            QCOMPARE(easing.valueForProgress(fraction), spring.progress(fraction * spring.settlingTime()));
    }
};

} // namespace quorvane

// QEasingCurve belongs to Qt Core, so no GUI application is needed.
QTEST_GUILESS_MAIN(quorvane::SpringTest)
#include "SpringTest.moc"
