// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/story/TutorialPageReveal.h"

#include "support/WaitPastTimers.h"
#include "support/WaitBound.h"

#include <QSignalSpy>
#include <QTest>

namespace quorvane {

namespace {

using Block = TutorialContentBlock;

// The long texts cannot finish by themselves while a test waits for a delayed step.
constexpr int captionLength = 4000;
const L10n shortKey = L10n::tutorialCh1L01P1; // "ab"
const L10n longKey = L10n::tutorialCh1L01P2;  // long enough never to finish by itself in a test
const L10n captionKey = L10n::tutorialCh1L01P3Color; // long as well

QVariantMap fixtureTexts()
{
    return {{QStringLiteral("tutorial_ch1_l01_p1"), QStringLiteral("ab")},
            {QStringLiteral("tutorial_ch1_l01_p2"), QString(4000, QLatin1Char('x'))},
            {QStringLiteral("tutorial_ch1_l01_p3_color"), QString(captionLength, QLatin1Char('c'))}};
}

// Page 1: a text, an illustration, an illustration beside a caption.
// Page 2: one long text. Page 3: nothing.
std::vector<TutorialPage> fixturePages()
{
    return {{"t-p1",
             {Block::text(shortKey), Block::image("tutorial/a", TutorialImageSize::large),
              Block::horizontal(Block::image("tutorial/b", TutorialImageSize::small), Block::text(captionKey))}},
            {"t-p2", {Block::text(longKey)}},
            {"t-p3", {}}};
}

struct Fixture {
    explicit Fixture(bool reduceMotion = false)
    {
        reveal.setTexts(fixtureTexts());
        reveal.setReduceMotion(reduceMotion);
        reveal.setPages(fixturePages());
        reveal.begin();
    }
    void ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            reveal.typewriterTick();
    }
    TutorialPageReveal reveal;
    QSignalSpy dismissed{&reveal, &TutorialPageReveal::dismissed};
};

} // namespace

class TutorialPageRevealTest : public QObject {
    Q_OBJECT

private slots:
    void aTextFinishesOnTheTickAfterItsLastCharacter()
    {
        Fixture f;
        f.ticks(2);
        QCOMPARE(f.reveal.revealedCharacterCount(), 2);
        QCOMPARE(f.reveal.revealedBlockCount(), 0);
        f.ticks(1);
        // The illustration is the block being revealed now.
        QCOMPARE(f.reveal.revealedBlockCount(), 1);
        QCOMPARE(f.reveal.imageRevealFraction(), 1.0);
        QCOMPARE(f.reveal.imageRevealDuration(), TutorialPageReveal::imageWipeSeconds);
    }

    void theWipeFinishesItsBlockAndARowWaitsForBothSides()
    {
        Fixture f;
        f.ticks(3);
        QUORVANE_TRY_COMPARE(f.reveal.revealedBlockCount(), 2);
        // The row's illustration already holds its final state; the caption finishes the row.
        f.ticks(captionLength - f.reveal.revealedCharacterCount());
        QVERIFY(!f.reveal.isPageFullyRevealed());
        f.ticks(1);
        QVERIFY(f.reveal.isPageFullyRevealed());
    }

    void eachTapFinishesOneBlock()
    {
        Fixture f;
        f.reveal.handleTap(); // the text, at once
        QCOMPARE(f.reveal.revealedBlockCount(), 1);
        f.reveal.handleTap(); // the illustration, after the short fade
        f.reveal.handleTap(); // within that delay: no further block
        QUORVANE_TRY_COMPARE(f.reveal.revealedBlockCount(), 2);
        QVERIFY(testing::waitPastTimers(TutorialPageReveal::skipAdvanceMs));
        QCOMPARE(f.reveal.revealedBlockCount(), 2);

        f.reveal.handleTap(); // the row: caption complete, then advance
        QCOMPARE(f.reveal.revealedCharacterCount(), captionLength);
        QUORVANE_TRY_VERIFY(f.reveal.isPageFullyRevealed());

        f.reveal.handleTap(); // a complete page turns
        QCOMPARE(f.reveal.currentPageIndex(), 1);
        QCOMPARE(f.reveal.revealedBlockCount(), 0);
        QVERIFY(!f.reveal.isPageFullyRevealed());
        QCOMPARE(f.dismissed.count(), 0);
    }

    void aDelayedStepOfALeftPageDoesNothing()
    {
        Fixture f;
        f.ticks(3); // the illustration's wipe is now scheduled to finish
        f.reveal.goToNextPage();
        QVERIFY(testing::waitPastTimers(TutorialPageReveal::imageWipeDoneMs));
        QCOMPARE(f.reveal.currentPageIndex(), 1);
        QCOMPARE(f.reveal.revealedBlockCount(), 0);
        QVERIFY(!f.reveal.isPageFullyRevealed());
    }

    void navigationStaysInRangeAndRevealsPagesAnew()
    {
        Fixture f;
        f.reveal.goToPreviousPage();
        QCOMPARE(f.reveal.currentPageIndex(), 0);

        f.reveal.goToNextPage();
        f.reveal.goToNextPage();
        QCOMPARE(f.reveal.currentPageIndex(), 2);
        QVERIFY(f.reveal.isLastPage());
        // A page without blocks is complete as soon as it shows.
        QVERIFY(f.reveal.isPageFullyRevealed());
        f.reveal.goToNextPage();
        QCOMPARE(f.reveal.currentPageIndex(), 2);

        f.reveal.goToPreviousPage();
        QCOMPARE(f.reveal.currentPageIndex(), 1);
        QCOMPARE(f.reveal.revealedBlockCount(), 0);
        QCOMPARE(f.reveal.revealedCharacterCount(), 0);
        QVERIFY(!f.reveal.isPageFullyRevealed());

        f.reveal.goToNextPage();
        f.reveal.handleTap(); // the complete last page ends the tutorial
        QCOMPARE(f.dismissed.count(), 1);
    }

    void withReduceMotionEveryPageIsCompleteAndOneTapTurnsIt()
    {
        Fixture f(true);
        QVERIFY(f.reveal.isPageFullyRevealed());
        QCOMPARE(f.reveal.revealedBlockCount(), 3);
        f.reveal.handleTap();
        QCOMPARE(f.reveal.currentPageIndex(), 1);
        QVERIFY(f.reveal.isPageFullyRevealed());
        f.reveal.handleTap();
        f.reveal.handleTap();
        QCOMPARE(f.reveal.currentPageIndex(), 2);
        QCOMPARE(f.dismissed.count(), 1);
    }

    void theGameTutorialsComeByLevel_data()
    {
        QTest::addColumn<QString>("levelID");
        QTest::addColumn<int>("pageCount");
        QTest::newRow("chapter 1") << QStringLiteral("ch1-l01") << 4;
        QTest::newRow("chapter 2") << QStringLiteral("ch2-l01") << 4;
        QTest::newRow("no tutorial") << QStringLiteral("ch1-l02") << 0;
    }

    void theGameTutorialsComeByLevel()
    {
        QFETCH(QString, levelID);
        QFETCH(int, pageCount);
        TutorialPageReveal reveal;
        reveal.setLevelID(levelID);
        QCOMPARE(reveal.pageCount(), pageCount);
        if (pageCount == 0)
            return;
        const QVariantList blocks = reveal.blocks();
        QCOMPARE(blocks.size(), 1);
        QCOMPARE(blocks.first().toMap().value(QStringLiteral("kind")).toString(), QStringLiteral("text"));
    }
};

} // namespace quorvane

QTEST_GUILESS_MAIN(quorvane::TutorialPageRevealTest)
#include "TutorialPageRevealTest.moc"
