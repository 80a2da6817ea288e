// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelSelectScreen.h"

#include <QTest>

namespace quorvane {

// The screen's rules as QML is handed them.
class LevelSelectScreenTest : public QObject {
    Q_OBJECT

private slots:
    // The page a chosen chapter shows and the level a click picks there.
    void theScreenPicksOnThePageShown()
    {
        LevelSelectScreen screen;
        // The wanted chapter is held between 1 and the chapter count: of four chapters, 0 becomes
        // 1, 3 stays and 7 becomes 4.
        QCOMPARE(screen.chosenChapter(0, 4), 1);
        QCOMPARE(screen.chosenChapter(3, 4), 3);
        QCOMPARE(screen.chosenChapter(7, 4), 4);

        // The order is not passed in: 5 matches the l05 in the id. An empty grid still makes a
        // valid pick, and this chapter 2 level counts as 3D even so.
        const SelectedLevelData picked = screen.selectedLevel(2, "ch2-l05", "Name", PictureGrid());
        QVERIFY(picked.isValid());
        QCOMPARE(picked.chapter(), 2);
        QCOMPARE(picked.levelOrder(), 5);
        QCOMPARE(picked.levelID(), QStringLiteral("ch2-l05"));
        QCOMPARE(picked.levelName(), QStringLiteral("Name"));
        QVERIFY(picked.is3D());
    }

    // Each tab's header and counter as the view reads them.
    void theTabsNameTheirChapters()
    {
        // Fragment ids of two forms, ch1-memory-l04 and ch2-intro, each count as one seen for the
        // chapter they begin with. Tabs come in chapter order, so tabs[0] is chapter 1.
        const QVariantList tabs = LevelSelectScreen().tabs(2, {"ch1-memory-l04", "ch2-intro"});
        QCOMPARE(tabs.size(), 4);
        const QVariantMap first = tabs[0].toMap();
        const QVariantMap second = tabs[1].toMap();
        const QVariantMap third = tabs[2].toMap();
        QCOMPARE(first.value("number").toInt(), 1);
        QCOMPARE(first.value("titleKey").toString(), QStringLiteral("chapter_1_title"));
        QCOMPARE(first.value("subtitleKey").toString(), QStringLiteral("chapter_1_subtitle"));
        // A missing key would read as false too, so each flag expected to be false in this test is
        // also checked as true on the second tab.
        QCOMPARE(first.value("isSelected").toBool(), false);
        QCOMPARE(first.value("seenFragments").toInt(), 1);
        QCOMPARE(first.value("totalFragments").toInt(), 4);
        QCOMPARE(second.value("titleKey").toString(), QStringLiteral("chapter_2_title"));
        QCOMPARE(second.value("isSelected").toBool(), true);
        QCOMPARE(second.value("isAvailable").toBool(), true);
        QCOMPARE(second.value("showsFragmentCounter").toBool(), true);
        QCOMPARE(second.value("seenFragments").toInt(), 1);
        QCOMPARE(third.value("isAvailable").toBool(), false);
        QCOMPARE(third.value("showsFragmentCounter").toBool(), false);
    }
};

} // namespace quorvane

// Starts a QCoreApplication without a GUI, so these checks need no display.
QTEST_GUILESS_MAIN(quorvane::LevelSelectScreenTest)
#include "LevelSelectScreenTest.moc"
