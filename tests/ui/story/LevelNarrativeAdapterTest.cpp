// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/story/LevelNarrativeAdapter.h"

#include <QSignalSpy>
#include <QTest>

namespace quorvane {

// Checks what LevelNarrativeAdapter reports for a level identifier: whether a narrative exists,
// its font style, its illustration and its two title keys. The data rows pair identifiers with
// expected values, and the test first sets a different, known level on the same adapter. Anything
// left over from that level would therefore show up as a mismatch, above all in the rows that
// expect empty strings.
class LevelNarrativeAdapterTest : public QObject {
    Q_OBJECT

private slots:
    void readsTheLevelsNarrative_data()
    {
        QTest::addColumn<QString>("levelID");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("fontStyle");
        QTest::addColumn<QString>("illustration");
        QTest::addColumn<QString>("chapterTitleKey");
        QTest::addColumn<QString>("titleKey");

        QTest::newRow("chapter 1") << "ch1-l01" << true << "memoir" << "story/story_lamp" << "chapter_1_title"
                                   << "narrative_ch1_l01_title";
        // A narrative without an illustration still exists; its picture name is the empty string.
        QTest::newRow("chapter 2 without picture") << "ch2-l04" << true << "terminal" << "" << "chapter_2_title"
                                                   << "narrative_ch2_l04_title";
        QTest::newRow("no such chapter") << "ch3-l01" << false << "" << "" << "" << "";
        QTest::newRow("empty") << "" << false << "" << "" << "" << "";
    }

    void readsTheLevelsNarrative()
    {
        QFETCH(QString, levelID);
        QFETCH(bool, exists);
        QFETCH(QString, fontStyle);
        QFETCH(QString, illustration);
        QFETCH(QString, chapterTitleKey);
        QFETCH(QString, titleKey);
        LevelNarrativeAdapter adapter;
        adapter.setLevelID(QStringLiteral("ch1-l02"));
        adapter.setLevelID(levelID);
        QCOMPARE(adapter.exists(), exists);
        QCOMPARE(adapter.fontStyle(), fontStyle);
        QCOMPARE(adapter.illustrationAssetName(), illustration);
        QCOMPARE(adapter.chapterTitleKey(), chapterTitleKey);
        QCOMPARE(adapter.titleKey(), titleKey);
    }
};

} // namespace quorvane

// Only strings and flags are compared, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(quorvane::LevelNarrativeAdapterTest)
#include "LevelNarrativeAdapterTest.moc"
