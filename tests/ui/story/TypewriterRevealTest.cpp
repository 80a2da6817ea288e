// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/WaitBound.h"
#include "ui/story/TypewriterReveal.h"

#include <QSignalSpy>
#include <QTest>

namespace quorvane {

// Checks how a text is revealed character by character, mostly by calling tick() directly so that
// the result does not depend on timing. Each tick shows one more character, and one further tick
// after the last marks the text as fully revealed and emits completed. Showing everything at once,
// by revealAll() or by starting with reduced motion, reaches the same state without that signal.
// Only the last test lets the reveal run on its own timing.
class TypewriterRevealTest : public QObject {
    Q_OBJECT

private slots:
    void ticksRevealWholeCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shownAfterEachTick");

        QTest::newRow("plain") << QStringLiteral("ab") << QStringList{"a", "ab"};
        // A letter with a combining accent and a flag are one character each.
        QTest::newRow("combining accent") << QStringLiteral("e\u0301x") << QStringList{"e\u0301", "e\u0301x"};
        // Two code points, each a surrogate pair, make up the flag. The text is five UTF-16 units
        // long but counts as two characters, so the first tick must show all four units of the
        // flag together.
        QTest::newRow("flag") << QStringLiteral("\U0001F1E8\U0001F1FF!")
                              << QStringList{"\U0001F1E8\U0001F1FF", "\U0001F1E8\U0001F1FF!"};
        // No characters means that the loop is skipped and the very first tick completes the text.
        QTest::newRow("empty") << QString() << QStringList{};
    }

    void ticksRevealWholeCharacters()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, shownAfterEachTick);
        TypewriterReveal reveal;
        reveal.setText(text);
        QSignalSpy completed(&reveal, &TypewriterReveal::completed);
        QCOMPARE(reveal.characterCount(), shownAfterEachTick.size());

        for (const QString& shown : shownAfterEachTick) {
            reveal.tick();
            QCOMPARE(reveal.displayedText(), shown);
            // Still false when the whole text is visible: for "ab", the second tick shows
            // everything and the third one completes.
            QVERIFY(!reveal.isFullyRevealed());
        }
        // The tick after the last character completes the text, once.
        reveal.tick();
        QVERIFY(reveal.isFullyRevealed());
        reveal.tick();
        QCOMPARE(completed.count(), 1);
        QCOMPARE(reveal.displayedText(), text);
    }

    void revealAllAndReduceMotionShowEverythingWithoutCompleting()
    {
        TypewriterReveal reveal;
        reveal.setText(QStringLiteral("hello"));
        QSignalSpy completed(&reveal, &TypewriterReveal::completed);

        // No event loop runs in this test, so the explicit ticks are the ones that count.
        reveal.start(false);
        reveal.tick();
        reveal.revealAll();
        QVERIFY(reveal.isFullyRevealed());
        QCOMPARE(reveal.revealedCharacterCount(), 5);
        // A late tick changes nothing.
        reveal.tick();
        QCOMPARE(completed.count(), 0);

        reveal.start(true);
        QVERIFY(reveal.isFullyRevealed());
        QCOMPARE(reveal.displayedText(), QStringLiteral("hello"));
        QCOMPARE(completed.count(), 0);
    }

    void aShorterTextMidRevealShowsAtMostItsLength()
    {
        TypewriterReveal reveal;
        reveal.setText(QStringLiteral("longer text"));
        // Eight characters are revealed, more than the five of the next text. The displayed text
        // must be cut to the new length, and as nothing is left to show, a single tick completes
        // it.
        for (int i = 0; i < 8; ++i)
            reveal.tick();
        reveal.setText(QStringLiteral("short"));
        QCOMPARE(reveal.displayedText(), QStringLiteral("short"));
        reveal.tick();
        QVERIFY(reveal.isFullyRevealed());
    }

    void typesByItselfAfterStart()
    {
        TypewriterReveal reveal;
        reveal.setText(QStringLiteral("abc"));
        // A tiny interval keeps the test short; it is set before start() so that typing uses it
        // from the first character.
        reveal.setCharacterInterval(0.001);
        QSignalSpy completed(&reveal, &TypewriterReveal::completed);
        reveal.start(false);
        QVERIFY(testing::waitForSignal(completed, "the text typed to its end"));
        QCOMPARE(reveal.displayedText(), QStringLiteral("abc"));
    }
};

} // namespace quorvane

// Runs without a GUI, as the reveal is exercised here without any window or item.
QTEST_GUILESS_MAIN(quorvane::TypewriterRevealTest)
#include "TypewriterRevealTest.moc"
