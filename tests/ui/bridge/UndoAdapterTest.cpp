// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/bridge/UndoAdapter.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace quorvane {

using HistoryEdit = std::function<void(UndoManager&)>;

} // namespace quorvane

// Needed for the data columns that hold an edit, and has to be placed outside the namespace.
Q_DECLARE_METATYPE(quorvane::HistoryEdit)

namespace quorvane {

// Checks that canUndo and canRedo signal only when their value flips. Each row gives a history to
// start from, one edit to observe, the number of signals expected from each flag and the values
// they end on.
class UndoAdapterTest : public QObject {
    Q_OBJECT

private slots:
    // The history notifies a stack on every record, undo, redo and clear; the
    // flags only announce turning over.
    void flagsAnnounceOnlyTurningOver_data()
    {
        QTest::addColumn<HistoryEdit>("before");
        QTest::addColumn<HistoryEdit>("edit");
        QTest::addColumn<int>("undoSignals");
        QTest::addColumn<int>("redoSignals");
        QTest::addColumn<bool>("canUndo");
        QTest::addColumn<bool>("canRedo");
        const HistoryEdit nothing = [](UndoManager&) {};
        const HistoryEdit record = [](UndoManager& history) { history.record({}); };
        // QVERIFY leaves only this lambda when the undo is refused. The test goes on, but is
        // already marked as failed.
        const HistoryEdit undo = [](UndoManager& history) { QVERIFY(history.undo({})); };

        QTest::newRow("first record") << nothing << record << 1 << 0 << true << false;
        QTest::newRow("further record") << record << record << 0 << 0 << true << false;
        // The single step moves to the redo side, so both flags flip: undo to false and redo to
        // true.
        QTest::newRow("undo of the only step") << record << undo << 1 << 1 << false << true;
        // One of two steps remains, so canUndo stays true and silent. Capturing by value is needed
        // because record is a local of this function and the row runs after it has returned.
        QTest::newRow("undo with steps left") << HistoryEdit([=](UndoManager& history) {
            record(history);
            record(history);
        }) << undo << 0 << 1 << true
                                              << true;
        QTest::newRow("record after an undo forgets the redo side")
            << HistoryEdit([=](UndoManager& history) {
                   record(history);
                   undo(history);
               })
            << record << 1 << 1 << true << false;
        QTest::newRow("clearing an empty history")
            << nothing << HistoryEdit([](UndoManager& history) { history.clear(); }) << 0 << 0 << false << false;
    }

    void flagsAnnounceOnlyTurningOver()
    {
        QFETCH(HistoryEdit, before);
        QFETCH(HistoryEdit, edit);
        UndoManager history;
        before(history);
        // Built after the starting edits, so its flags begin from that history and the spies count
        // the observed edit alone.
        UndoAdapter adapter(history);
        QSignalSpy undoSignals(&adapter, &UndoAdapter::canUndoChanged);
        QSignalSpy redoSignals(&adapter, &UndoAdapter::canRedoChanged);
        edit(history);
        // QTEST compares with the named column of the current row and needs the same type, hence
        // the cast to int.
        QTEST(static_cast<int>(undoSignals.count()), "undoSignals");
        QTEST(static_cast<int>(redoSignals.count()), "redoSignals");
        QTEST(adapter.canUndo(), "canUndo");
        QTEST(adapter.canRedo(), "canRedo");
    }
};

} // namespace quorvane

QTEST_GUILESS_MAIN(quorvane::UndoAdapterTest)
#include "UndoAdapterTest.moc"
