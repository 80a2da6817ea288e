// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ComponentWindow.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace quorvane {
namespace {

// Shows the completion card alone in a window and checks it by its buttons' texts, the visibility
// of its status line and the signals its root raises. CardWindow supplies the same texts and
// button key to both tests and varies the status message only. Each data row builds a window of
// its own, so no click or message carries over to the next row.
const QVariantMap texts{
    {"common_next_level", "Next level"},
    {"common_back_to_levels", "Back to levels"},
    {"common_back_to_levels_hint", "Return to the level selection screen"},
    {"common_replay", "Replay"},
    {"common_replay_hint", "Restarts the current level"},
};

class CardWindow : public testing::ComponentWindow {
public:
    // The first button's words come by way of a key: common_next_level is looked up in texts and
    // has to read "Next level" on the button. An empty statusMessage stands for no submission
    // result.
    explicit CardWindow(const QString& statusMessage)
        : ComponentWindow(QUrl("qrc:/Quorvane/UI/game/CompletionCard.qml"),
                          {{"texts", texts}, {"primaryButtonLabelKey", "common_next_level"},
                           {"statusMessage", statusMessage}},
                          {1000, 700})
    {
    }
};

class CompletionCardTest : public QObject {
    Q_OBJECT

private slots:
    void eachButtonReportsItsChoiceOnly_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("label");
        // The signal travels as the text SIGNAL() makes of it, so that a row can name which one
        // its button must raise.
        QTest::addColumn<QByteArray>("choice");
        QTest::newRow("continue") << "continueButton" << "Next level" << QByteArray(SIGNAL(continueRequested()));
        QTest::newRow("back") << "backToLevelsButton" << "Back to levels" << QByteArray(SIGNAL(backRequested()));
        QTest::newRow("replay") << "replayButton" << "Replay" << QByteArray(SIGNAL(replayRequested()));
    }
    void eachButtonReportsItsChoiceOnly()
    {
        QFETCH(QString, button);
        QFETCH(QString, label);
        QFETCH(QByteArray, choice);
        CardWindow card("");
        QVERIFY(card.root());
        QVERIFY(card.exposed());
        // This listens to the same signal as one of the three spies below. A click on "back" must
        // leave chosen at 1 and the sum at 0 + 1 + 0 = 1; a button raising a second signal as well
        // would keep chosen at 1 but bring the sum to 2.
        QSignalSpy chosen(card.root(), choice.constData());
        QSignalSpy continues(card.root(), SIGNAL(continueRequested()));
        QSignalSpy backs(card.root(), SIGNAL(backRequested()));
        QSignalSpy replays(card.root(), SIGNAL(replayRequested()));

        QCOMPARE(card.control(button)->property("text").toString(), label);
        QVERIFY(card.click(button));

        QCOMPARE(chosen.count(), 1);
        QCOMPARE(continues.count() + backs.count() + replays.count(), 1);
    }

    // Without a submission result there is no line between title and buttons;
    // with one, the line reads it. The title is the same either way.
    void theScoreLineShowsOnlyWhenThereIsOne_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("shown");
        QTest::newRow("no result") << "" << false;
        QTest::newRow("a result") << "New personal best" << true;
    }
    void theScoreLineShowsOnlyWhenThereIsOne()
    {
        QFETCH(QString, message);
        QFETCH(bool, shown);
        CardWindow card(message);
        QVERIFY(card.root());
        QCOMPARE(card.control("completionTitle")->property("text").toString(), QStringLiteral("Level complete!"));
        QCOMPARE(card.control("completionStatus")->isVisible(), shown);
        // The text is compared for a shown line only; what a hidden line holds is left open.
        if (shown)
            QCOMPARE(card.control("completionStatus")->property("text").toString(), message);
    }
};

} // namespace
} // namespace quorvane

QTEST_MAIN(quorvane::CompletionCardTest)
#include "CompletionCardTest.moc"
