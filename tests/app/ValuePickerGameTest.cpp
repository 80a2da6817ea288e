// SPDX-License-Identifier: GPL-3.0-or-later
// The value picker of each kind, opened by a tap on a placed block's value in
// the game's real window under Xvfb, in English and in Czech: every button
// of the sheet is drawn as a button, its caption inside it and readable on
// it, with the pointer resting over it as a player's does before a click;
// "Done" closes the sheet and changes nothing.
//
// Without arguments this is the test ctest runs: it starts itself with
// --phase <language> on a fresh home for each language. Screenshots go to
// <build>/screenshots/picker.
#include "AppLocaleStore.h"
#include "RootNavigationAdapter.h"
#include "support/CanvasBuilder.h"
#include "support/GamePhase.h"
#include "support/PhaseHome.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "support/WaitBound.h"
#include "ui/bridge/WorkspaceAdapter.h"
#include "ui/game/GameScreenAdapter.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using testing::centreOf;
using testing::collectShown;
using testing::drawnText;
using testing::sceneRect;

// Grey level of a colour as the eye weighs it.
int greyOf(const QColor& colour)
{
    return qGray(colour.rgb());
}

class ValuePickerPhase : public testing::GamePhase {
    Q_OBJECT

    std::unique_ptr<testing::CanvasBuilder> hand;
    QString language;

    WorkspaceAdapter* workspace() const { return game->navigation()->gameScreen()->session()->workspace(); }

    // The sheet that holds Done: its item in the window's overlay.
    QQuickItem* sheet() const
    {
        QQuickItem* item = game->find("doneButton");
        while (item && item->parentItem() && !item->parentItem()->inherits("QQuickOverlay"))
            item = item->parentItem();
        return item;
    }

    QRect pixelsOf(const QRectF& rect) const
    {
        const qreal scale = game->window()->devicePixelRatio();
        return QRectF(rect.topLeft() * scale, rect.size() * scale).toAlignedRect();
    }

    // The pixels of a button's surface clear of its caption: a band inside
    // its left edge, past the rounded corners.
    QRect surfaceBand(const QQuickItem* button, const QQuickItem* caption) const
    {
        const QRectF outer = sceneRect(button);
        const QRectF ink = drawnText(caption);
        const double left = outer.left() + 3;
        const double right = std::min(ink.left() - 2, outer.left() + 10);
        return pixelsOf(QRectF(left, outer.top() + outer.height() * 0.35, right - left, outer.height() * 0.3));
    }

public:
    explicit ValuePickerPhase(QString language) : language(std::move(language)) {}

private slots:
    void initTestCase()
    {
        QVERIFY(start(QStringLiteral(QUORVANE_SCREENSHOT_DIR)));
        hand = std::make_unique<testing::CanvasBuilder>(*game);
        // A level without a tutorial, whose palette offers Color and Number.
        QVERIFY(game->openLevel("ch1-l04", 1));
        const QRectF canvas = sceneRect(game->find("workspace_canvas"));
        QVERIFY(game->waitUntilSettled("palette_block_Color"));
        QVERIFY(hand->dropFromPalette(QStringLiteral("Color"),
                                      (canvas.topLeft() + QPointF(canvas.width() * 0.3, canvas.height() * 0.35)).toPoint()));
        QVERIFY(game->waitUntilSettled("palette_block_Number"));
        QVERIFY(hand->dropFromPalette(QStringLiteral("Number"),
                                      (canvas.topLeft() + QPointF(canvas.width() * 0.65, canvas.height() * 0.7)).toPoint()));
    }

    void everyButtonOfThePickerIsDrawnWithItsCaptionOnIt_data()
    {
        QTest::addColumn<QString>("tapped"); // the block part whose tap opens the picker
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("number") << QStringLiteral("valueLabel")
                                << QStringList{QStringLiteral("doneButton"), QStringLiteral("applyButton")};
        QTest::newRow("color") << QStringLiteral("colorSwatch") << QStringList{QStringLiteral("doneButton")};
    }

    void everyButtonOfThePickerIsDrawnWithItsCaptionOnIt()
    {
        QFETCH(QString, tapped);
        QFETCH(QStringList, buttons);
        QUORVANE_TRY_VERIFY(game->find(tapped));
        const std::size_t blocks = hand->blockCount();
        const qint64 edits = workspace()->workspaceVersion();
        game->click(game->find(tapped));
        QVERIFY(game->waitUntilSettled("doneButton"));
        QVERIFY(sheet());

        for (const QString& name : buttons) {
            QQuickItem* button = testing::findShown(sheet(), name);
            QVERIFY2(button, qPrintable(name + QStringLiteral(" is not shown")));
            QList<QQuickItem*> captions;
            collectShown(button, [](const QQuickItem* item) { return item->inherits("QQuickText"); }, captions);
            QVERIFY2(captions.size() == 1, qPrintable(name + QStringLiteral(" has no single caption")));
            QQuickItem* caption = captions.first();

            // As a player's pointer rests on it before the click.
            QTest::mouseMove(window(), centreOf(button));
            const QImage shot =
                game->screenshot(QStringLiteral("%1-%2-%3").arg(QTest::currentDataTag(), name, language));

            const QRectF ink = drawnText(caption);
            QVERIFY2(sceneRect(button).contains(ink),
                     qPrintable(QStringLiteral("%1's caption at %2 runs past the button at %3")
                                    .arg(name, QDebug::toString(ink), QDebug::toString(sceneRect(button)))));
            // A surface of its own, neither the sheet showing through nor a
            // bare light box, with the caption's light ink on it.
            const QRect band = surfaceBand(button, caption);
            QVERIFY2(band.width() > 0, qPrintable(name + QStringLiteral(" leaves no room beside its caption")));
            const QColor surface = shot.pixelColor(band.center());
            const QColor around = shot.pixelColor(pixelsOf(sceneRect(button)).topLeft() + QPoint(-4, 0));
            const int apart = qAbs(surface.red() - around.red()) + qAbs(surface.green() - around.green())
                + qAbs(surface.blue() - around.blue());
            QVERIFY2(apart >= 24, qPrintable(QStringLiteral("%1's surface %2 is hardly apart from the sheet %3")
                                                 .arg(name, surface.name(), around.name())));
            QVERIFY2(greyOf(surface) < 140,
                     qPrintable(QStringLiteral("%1 is drawn as a light box (%2)").arg(name, surface.name())));
            const int inked = testing::lightPixels(shot, pixelsOf(ink));
            QVERIFY2(inked >= 15, qPrintable(QStringLiteral("%1's caption shows %2 light pixels").arg(name).arg(inked)));
        }
        const QStringList past = testing::captionsOutsideTheirControls(sheet());
        QVERIFY2(past.isEmpty(), qPrintable(past.join(u'\n')));

        // Done only closes the sheet.
        game->click(game->find("doneButton"));
        QUORVANE_TRY_VERIFY(!game->find("doneButton"));
        QCOMPARE(hand->blockCount(), blocks);
        QCOMPARE(workspace()->workspaceVersion(), edits);
    }
};

// Each language in a game of its own on a fresh home.
class ValuePickerGameTest : public QObject {
    Q_OBJECT

private slots:
    void theSheetReadsInEachLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("english") << QStringLiteral("en");
        QTest::newRow("czech") << QStringLiteral("cs");
    }

    void theSheetReadsInEachLanguage()
    {
        QFETCH(QString, language);
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        testing::PhaseHome home;
        QVERIFY(home.isValid());
        QCOMPARE(home.runPhase({language}), 0);
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOrTest<quorvane::ValuePickerGameTest>(argc, argv, [](int argc, char* argv[]) {
        QGuiApplication app(argc, argv);
        quorvane::testing::GameWindowRun::prepareApplication();
        quorvane::testing::GameWindowRun::skipIntroductions();
        const QString language = QString::fromLatin1(argv[2]);
        QSettings().setValue(QString::fromLatin1(quorvane::AppLocaleStore::settingsKey), language);
        quorvane::ValuePickerPhase phase(language);
        char* arguments[] = {argv[0]};
        return QTest::qExec(&phase, 1, arguments);
    });
}

#include "ValuePickerGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
