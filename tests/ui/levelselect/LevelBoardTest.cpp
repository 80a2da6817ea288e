// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelBoard.h"
#include "LevelSelectSceneCacheObject.h"
#include "support/WaitBound.h"

#include <QPointer>
#include <QTest>
#include <QVector3D>

#include <memory>

namespace quorvane {

// What the board's view is handed per slot: the badge for a solved level and
// the lock for a closed one, each by its own state, never by the other's.
class LevelBoardTest : public QObject {
    Q_OBJECT

private slots:
    void eachSlotShowsTheBadgeWhenSolvedAndTheLockWhenClosed_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("badge");
        QTest::addColumn<bool>("open");
        // Solved: ch1-l01 and ch1-l05; open: ch1-l01 and ch1-l02.
        QTest::newRow("solved and open") << 0 << "level_1" << true << true;
        QTest::newRow("open, not solved") << 1 << "level_2" << false << true;
        QTest::newRow("neither") << 2 << "level_3" << false << false;
        QTest::newRow("solved yet closed") << 4 << "level_5" << true << false;
        QTest::newRow("the last") << 15 << "level_16" << false << false;
    }
    void eachSlotShowsTheBadgeWhenSolvedAndTheLockWhenClosed()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(bool, badge);
        QFETCH(bool, open);
        const auto scene = LevelSelectSceneBuilder::build(1, {"ch1-l01", "ch1-l05"}, {"ch1-l01", "ch1-l02"});
        QVERIFY(scene);
        const LevelBoard board(std::make_shared<const LevelSelectSceneBuilder::BuiltScene>(*scene));

        const QVariantMap slot = board.slot(index);
        QCOMPARE(slot.value("name").toString(), name);
        QCOMPARE(slot.value("completed").toBool(), badge);
        QCOMPARE(slot.value("unlocked").toBool(), open);
        QCOMPARE(board.openSlots().contains(index), open);
        QCOMPARE(board.lockedSlots().contains(index), !open);
        QVERIFY(slot.value("thumbnail").value<QObject*>());
    }

    // A board replaced while a view still draws it goes at once, its
    // thumbnails' tables only when the turn is over: a model that lost its
    // table would draw one plain cube over the board.
    void aBoardsThumbnailsOutliveItUntilTheTurnIsOver()
    {
        const auto scene = LevelSelectSceneBuilder::build(1, {}, {"ch1-l01"});
        QVERIFY(scene);
        auto board = std::make_unique<LevelBoard>(std::make_shared<const LevelSelectSceneBuilder::BuiltScene>(*scene));
        const QPointer<QObject> thumbnail = board->slot(0).value("thumbnail").value<QObject*>();
        QVERIFY(thumbnail);

        board.reset();
        QVERIFY(thumbnail);
        QUORVANE_TRY_VERIFY(!thumbnail);
    }

    // The cache hands out boards from the player's solved levels alone: the
    // first level of a chapter opens once the chapter before is finished.
    void theCachedBoardOpensTheLevelAfterEachSolvedOne()
    {
        LevelSelectSceneCacheObject cache;
        const LevelBoard* chapter1 = cache.builtScene(1, {"ch1-l01", "ch1-l02"});
        QVERIFY(chapter1);
        QCOMPARE(chapter1->chapter(), 1);
        QCOMPARE(chapter1->openSlots(), (QList<int>{0, 1, 2}));
        QCOMPARE(chapter1->slot(1).value("completed").toBool(), true);
        QCOMPARE(chapter1->slot(2).value("completed").toBool(), false);
        QCOMPARE(cache.buildCount(), 1);
        // The same progress keeps the board; one more solved level brings a new one.
        QCOMPARE(cache.builtScene(1, {"ch1-l02", "ch1-l01"}), chapter1);
        chapter1 = cache.builtScene(1, {"ch1-l01", "ch1-l02", "ch1-l03"});
        QCOMPARE(cache.buildCount(), 2);
        QCOMPARE(chapter1->openSlots(), (QList<int>{0, 1, 2, 3}));
        QCOMPARE(chapter1->slot(2).value("completed").toBool(), true);

        QStringList chapterOne;
        for (int order = 1; order <= 16; ++order)
            chapterOne << QStringLiteral("ch1-l%1").arg(order, 2, 10, QLatin1Char('0'));
        const LevelBoard* chapter2 = cache.builtScene(2, chapterOne);
        QVERIFY(chapter2);
        QCOMPARE(chapter2->openSlots(), (QList<int>{0}));
        QVERIFY(!chapter2->slot(0).value("completed").toBool());
        // A chapter still to come draws its stand-ins, none of them open.
        const LevelBoard* chapter3 = cache.builtScene(3, chapterOne);
        QVERIFY(chapter3);
        QCOMPARE(chapter3->openSlots(), QList<int>());
        QCOMPARE(chapter3->lockedSlots().size(), 16);
    }

    // A click names its level in the language of the texts handed in; a
    // click on anything but a slot picks nothing.
    void aClickedSlotNamesItsLevel()
    {
        const auto scene = LevelSelectSceneBuilder::build(1, {}, {"ch1-l01"});
        QVERIFY(scene);
        const LevelBoard board(std::make_shared<const LevelSelectSceneBuilder::BuiltScene>(*scene));
        const QVariantMap czech{{"narrative_ch1_l02_title", QStringLiteral("Čára tužkou")}};

        const QVariantMap second = board.levelAtNode("level_2", czech);
        QCOMPARE(second.value("levelID").toString(), QStringLiteral("ch1-l02"));
        QCOMPARE(second.value("levelName").toString(), QStringLiteral("Čára tužkou"));
        QCOMPARE(board.levelAtNode("level_1", czech).value("levelName").toString(),
                 QStringLiteral("narrative_ch1_l01_title"));
        QVERIFY(board.levelAtNode("lock_overlay", czech).isEmpty());
    }
};

} // namespace quorvane

QTEST_MAIN(quorvane::LevelBoardTest)
#include "LevelBoardTest.moc"
