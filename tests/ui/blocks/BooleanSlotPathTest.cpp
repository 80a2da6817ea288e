// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/blocks/BooleanSlotPath.h"

#include <QTest>

#include <cmath>
#include <numbers>

// Checks the outline that Path::steps computes from a rectangle, a corner radius and a notch
// radius, and the SVG text that Path::svgPathData makes from it. The data function supplies
// rectangles with the steps expected for them, and its partner compares the result step by step. A
// last test turns the steps of the 50 by 50 slot into a string. The two metatype declarations let
// rectangles and step lists travel through the QTest data table.
Q_DECLARE_METATYPE(quorvane::Rect)
Q_DECLARE_METATYPE(std::vector<quorvane::BooleanSlotPath::Step>)

namespace quorvane {

namespace {

using Path = BooleanSlotPath;
constexpr double pi = std::numbers::pi;

} // namespace

class BooleanSlotPathTest : public QObject {
    Q_OBJECT

private slots:
    // Four corners turning clockwise on screen, then the notch turning back
    // into the shape, then the close up the left edge.
    void outlineIsBuiltStepByStep_data()
    {
        QTest::addColumn<Rect>("rect");
        QTest::addColumn<double>("cornerRadius");
        QTest::addColumn<double>("notchRadius");
        QTest::addColumn<std::vector<Path::Step>>("steps");
        // With radius 8 the corner centres lie at 8 and 50 - 8 = 42. The notch is centred on the
        // left edge at half height, 25, with radius 1.3 * 6. Angles grow clockwise because y
        // points down: pi is left, 3 * pi / 2 is up, 0 is right and pi / 2 is down.
        QTest::newRow("slot 50 by 50")
            << Rect(0, 0, 50, 50) << 8.0 << 6.0
            << std::vector<Path::Step>{
                   Path::Move{{0, 8}},
                   Path::Arc{{8, 8}, 8, pi, 3 * pi / 2, false},
                   Path::Line{{42, 0}},
                   Path::Arc{{42, 8}, 8, 3 * pi / 2, 0, false},
                   Path::Line{{50, 42}},
                   Path::Arc{{42, 42}, 8, 0, pi / 2, false},
                   Path::Line{{8, 50}},
                   Path::Arc{{8, 42}, 8, pi / 2, pi, false},
                   Path::Arc{{0, 25}, 1.3 * 6.0, pi / 2, -pi / 2, true},
                   Path::Close{},
               };
        // The origin and the unequal sides show up a swapped axis or a forgotten offset: the right
        // edge is 10 + 120 = 130, the bottom is 20 + 40 = 60 and the notch centre is at y 20 + 40
        // / 2 = 40.
        QTest::newRow("offset wide block")
            << Rect(10, 20, 120, 40) << 12.0 << 10.0
            << std::vector<Path::Step>{
                   Path::Move{{10, 32}},
                   Path::Arc{{22, 32}, 12, pi, 3 * pi / 2, false},
                   Path::Line{{118, 20}},
                   Path::Arc{{118, 32}, 12, 3 * pi / 2, 0, false},
                   Path::Line{{130, 48}},
                   Path::Arc{{118, 48}, 12, 0, pi / 2, false},
                   Path::Line{{22, 60}},
                   Path::Arc{{22, 48}, 12, pi / 2, pi, false},
                   Path::Arc{{10, 40}, 1.3 * 10.0, pi / 2, -pi / 2, true},
                   Path::Close{},
               };
        // Nothing is clamped: the corners overlap the notch.
        QTest::newRow("too small for its radii")
            << Rect(0, 0, 10, 10) << 8.0 << 6.0
            << std::vector<Path::Step>{
                   Path::Move{{0, 8}},
                   Path::Arc{{8, 8}, 8, pi, 3 * pi / 2, false},
                   Path::Line{{2, 0}},
                   Path::Arc{{2, 8}, 8, 3 * pi / 2, 0, false},
                   Path::Line{{10, 2}},
                   Path::Arc{{2, 2}, 8, 0, pi / 2, false},
                   Path::Line{{8, 10}},
                   Path::Arc{{8, 2}, 8, pi / 2, pi, false},
                   Path::Arc{{0, 5}, 1.3 * 6.0, pi / 2, -pi / 2, true},
                   Path::Close{},
               };
    }

    void outlineIsBuiltStepByStep()
    {
        QFETCH(Rect, rect);
        QFETCH(double, cornerRadius);
        QFETCH(double, notchRadius);
        QFETCH(std::vector<Path::Step>, steps);
        const std::vector<Path::Step> actual = Path::steps(rect, cornerRadius, notchRadius);
        // A failed QCOMPARE returns from the test, so the loop below never indexes past the end of
        // a shorter result.
        QCOMPARE(actual.size(), steps.size());
        for (std::size_t index = 0; index < steps.size(); ++index)
            QVERIFY2(actual[index] == steps[index], qPrintable(QStringLiteral("step %1 differs").arg(index + 1)));
    }

    // The text the QML shape and the Canvas slot draw: the notch on a 50 by
    // 50 slot runs up the left edge from y 32.8 to 17.2 through (7.8, 25).
    void svgDataTracesTheSameOutline()
    {
        // An arc is written as a line to its start and then the A command, which is why "L 0 8"
        // follows "M 0 8". The sweep flag is 1 for the corners and 0 for the notch.
        const std::string data = Path::svgPathData(Path::steps(Rect(0, 0, 50, 50), 8, 6));
        QCOMPARE(QString::fromStdString(data),
                 QStringLiteral("M 0 8 L 0 8 A 8 8 0 0 1 8 0 L 42 0 L 42 0 A 8 8 0 0 1 50 8 L 50 42 L 50 42 "
                                "A 8 8 0 0 1 42 50 L 8 50 L 8 50 A 8 8 0 0 1 0 42 L 0 32.8 A 7.8 7.8 0 0 0 0 17.2 Z"));
    }
};

} // namespace quorvane

QTEST_APPLESS_MAIN(quorvane::BooleanSlotPathTest)
#include "BooleanSlotPathTest.moc"
