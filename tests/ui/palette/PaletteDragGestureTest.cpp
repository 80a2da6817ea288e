// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/palette/PaletteDragGesture.h"

#include <QList>
#include <QPointF>
#include <QStringList>
#include <QTest>

namespace quorvane {

namespace {

// Plays pointer paths into PaletteDragGesture and compares everything it reports, in order, with
// one expected line of text. GestureLog listens to the gesture's signals and adds an entry for
// each, with text() writing the points, so a missing, extra or misplaced signal shows in a single
// comparison. The paths probe two distances from the press: 10 points to start a drag, and more
// than 50 at the release to make a drop.
QString text(QPointF point)
{
    // arg() writes a double without trailing zeros: (110, 100) becomes "110,100" and (150.5, 100)
    // becomes "150.5,100", as the expected texts have it.
    return QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
}

// What the gesture reports, in order: "start" and "stop" for isDragging,
// "moved x,y", "dropped x,y" and "finished".
class GestureLog {
public:
    // The lambdas write into this log and are connected without a context object, so the
    // connections last as long as the gesture. The gesture must not signal once the log is gone;
    // the tests declare the log after the gesture and send nothing later.
    explicit GestureLog(PaletteDragGesture& gesture)
    {
        // The signal's value is not used; the state is read when it arrives. The gesture therefore
        // has to change isDragging before it signals, or "start" and "stop" would be swapped.
        QObject::connect(&gesture, &PaletteDragGesture::isDraggingChanged, [&] {
            entries_.append(gesture.isDragging() ? "start" : "stop");
        });
        QObject::connect(&gesture, &PaletteDragGesture::moved, [&](QPointF p) { entries_.append("moved " + text(p)); });
        QObject::connect(&gesture, &PaletteDragGesture::dropped,
                         [&](QPointF p) { entries_.append("dropped " + text(p)); });
        QObject::connect(&gesture, &PaletteDragGesture::finished, [&] { entries_.append("finished"); });
    }

    // Empty when nothing was reported, which is what the rows with "" expect.
    QString joined() const { return entries_.join("; "); }

private:
    QStringList entries_;
};

} // namespace

class PaletteDragGestureTest : public QObject {
    Q_OBJECT

private slots:
    // Every path but the last starts with a press at (100, 100).
    void reportsMovesAndDropsOnlyBeyondTheirDistances_data()
    {
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<QList<QPointF>>("moves");
        QTest::addColumn<QString>("end"); // "release" at the last move, or "cancel"
        QTest::addColumn<QString>("expected");
        // (105, 105) is about 7.1 points from the press and (109.9, 100) is 9.9, so no drag
        // starts, and the release then reports nothing, not even "finished".
        QTest::newRow("never 10 points away") << true << QList<QPointF>{{105, 105}, {109.9, 100}} << "release" << "";
        // The first move is exactly 10 points away and already starts the drag.
        QTest::newRow("40 points: moves, no drop")
            << true << QList<QPointF>{{110, 100}, {140, 100}} << "release"
            << "start; moved 110,100; moved 140,100; stop; finished";
        QTest::newRow("60 points: a drop") << true << QList<QPointF>{{160, 100}} << "release"
                                           << "start; moved 160,100; stop; dropped 160,100; finished";
        // 30 across and 40 down make exactly 50. The drop needs more than its distance, whereas
        // the start is content with exactly 10.
        QTest::newRow("exactly 50 points is no drop")
            << true << QList<QPointF>{{130, 140}} << "release" << "start; moved 130,140; stop; finished";
        QTest::newRow("50.5 points is a drop") << true << QList<QPointF>{{150.5, 100}} << "release"
                                               << "start; moved 150.5,100; stop; dropped 150.5,100; finished";
        // Only the release point counts: the path reaches 200 points away but ends 20 from the
        // press.
        QTest::newRow("out and back within 50 points is no drop")
            << true << QList<QPointF>{{300, 100}, {120, 100}} << "release"
            << "start; moved 300,100; moved 120,100; stop; finished";
        // Measured from the press, not from the move that started the drag.
        QTest::newRow("the drag starts where the pointer went down")
            << true << QList<QPointF>{{109, 100}, {112, 100}, {160, 100}} << "release"
            << "start; moved 112,100; moved 160,100; stop; dropped 160,100; finished";
        QTest::newRow("cancelled far away: no drop, the drag still ends")
            << true << QList<QPointF>{{300, 100}} << "cancel" << "start; moved 300,100; stop; finished";
        QTest::newRow("moves without a press") << false << QList<QPointF>{{300, 100}} << "release" << "";
    }

    void reportsMovesAndDropsOnlyBeyondTheirDistances()
    {
        QFETCH(bool, pressed);
        QFETCH(QList<QPointF>, moves);
        QFETCH(QString, end);
        QFETCH(QString, expected);
        PaletteDragGesture gesture;
        // Connected before the press, so the log misses nothing.
        GestureLog log(gesture);
        if (pressed)
            gesture.press({100, 100});
        for (QPointF point : moves)
            gesture.move(point);
        // The release repeats the last move's point, so each row needs at least one move. In the
        // row where the drag starts at (112, 100), the release at (160, 100) is 60 points from the
        // press but only 48 from that move, so measuring from the wrong one would lose the drop.
        if (end == "cancel")
            gesture.cancel();
        else
            gesture.release(moves.last());
        QCOMPARE(log.joined(), expected);
        QVERIFY(!gesture.isDragging());
    }

    // After a drag, a new press starts afresh: a stray move does not drag.
    void eachDragStartsFromItsOwnPress()
    {
        PaletteDragGesture gesture;
        gesture.press({100, 100});
        gesture.move({200, 100});
        gesture.release({200, 100});
        // The start location is still readable after the release, until the next press replaces
        // it.
        QCOMPARE(gesture.dragStartLocation(), QPointF(100, 100));

        // Attached after the first drag, so only the stray move and the second drag can appear in
        // it.
        GestureLog log(gesture);
        gesture.move({300, 100});
        gesture.press({400, 400});
        gesture.move({400, 420});
        gesture.release({400, 420});
        // (400, 420) is 20 points from the second press: enough to start, too little to drop.
        // Measured from the old press at (100, 100) it would be about 439 points and end in a
        // drop.
        QCOMPARE(log.joined(), "start; moved 400,420; stop; finished");
        QCOMPARE(gesture.dragStartLocation(), QPointF(400, 400));
    }
};

} // namespace quorvane

QTEST_MAIN(quorvane::PaletteDragGestureTest)
#include "PaletteDragGestureTest.moc"
