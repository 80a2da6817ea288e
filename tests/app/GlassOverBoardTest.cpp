// SPDX-License-Identifier: GPL-3.0-or-later
// What floats over the game's busy screens, in the real window under Xvfb:
// the reset and exit questions over the level-select board, whose gold lock
// icons must not show through them, and the value picker over a level,
// whose "Done" must read clearly on the sheet and whose number field applies
// on Return. Screenshots go to <build>/screenshots/glass.
#include "RootNavigationAdapter.h"
#include "levelselect/BoardPixels.h"
#include "support/PixelColors.h"
#include "support/DataFolder.h"
#include "support/FirstLevelWorkspace.h"
#include "support/FreshHomeRun.h"
#include "support/GamePhase.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "ui/bridge/WorkspaceAdapter.h"

#pragma push_macro("emit")
#undef emit
#include "game/progress/TutorialProgressStore.h"
#pragma pop_macro("emit")
#include "support/WaitBound.h"

#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cmath>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using testing::collectShown;
using testing::countPixels;
using testing::dataFolder;
using testing::findShown;
using testing::isGold;
using testing::sceneRect;
using testing::sharpestStep;

const QString screenshotFolder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);

using Screen = RootNavigationAdapter::Screen;

double relativeLuminance(const QColor& c)
{
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The contrast ratio of two colours, 1 (none) to 21 (black on white).
double contrast(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast any pixel of the rectangle has with the colour:
// what the clearest stroke of a label shows against its background.
double strongestContrast(const QImage& image, const QRect& rect, const QColor& background)
{
    double strongest = 1;
    const QRect within = rect.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            strongest = std::max(strongest, contrast(image.pixelColor(x, y), background));
    return strongest;
}

// How much the gold of the locks in `before` still tints `after` within the
// rectangle: the mean warmth (red less blue) of the pixels where a lock was,
// less the mean warmth of the rest. Text over both averages out, its
// coloured fringes included; 0 when nothing beneath shows through.
double tintShowingThrough(const QImage& before, const QImage& after, const QRect& rect)
{
    double lockWarmth = 0, restWarmth = 0;
    int locks = 0, rest = 0;
    const QRect within = rect.intersected(after.rect());
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) {
            const QColor c = after.pixelColor(x, y);
            const double warmth = c.red() - c.blue();
            if (isGold(before.pixelColor(x, y))) {
                lockWarmth += warmth;
                ++locks;
            } else {
                restWarmth += warmth;
                ++rest;
            }
        }
    return locks == 0 || rest == 0 ? 0 : lockWarmth / locks - restWarmth / rest;
}

// The largest difference in any channel between two pixels of the rectangle.
int widestRange(const QImage& image, const QRect& rect)
{
    int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
    const QRect within = rect.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int channels[3] = {c.red(), c.green(), c.blue()};
            for (int i = 0; i < 3; ++i) {
                low[i] = std::min(low[i], channels[i]);
                high[i] = std::max(high[i], channels[i]);
            }
        }
    return std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2], 0});
}

// The mean colour of a row of pixels.
QColor meanOfRow(const QImage& image, int y, int left, int right)
{
    double red = 0, green = 0, blue = 0;
    for (int x = left; x <= right; ++x) {
        const QColor c = image.pixelColor(x, y);
        red += c.red();
        green += c.green();
        blue += c.blue();
    }
    const double count = right - left + 1;
    return QColor(int(red / count + 0.5), int(green / count + 0.5), int(blue / count + 0.5));
}

class GlassOverBoard : public testing::GamePhase {
    Q_OBJECT

    QRect pixelsOf(const QQuickItem* item) const
    {
        const QRectF rect = sceneRect(item);
        const qreal scale = game->window()->devicePixelRatio();
        return QRectF(rect.topLeft() * scale, rect.size() * scale).toAlignedRect();
    }

    // The values shown on the canvas's Number blocks, where a tap opens the picker.
    QList<QQuickItem*> numberValues() const { return testing::numberValueLabels(game->find("canvasPanel")); }

private slots:
    void cleanup()
    {
        if (QTest::currentTestFailed() && game && game->window())
            game->screenshot(QStringLiteral("failed-") + QString::fromLatin1(QTest::currentTestFunction()));
        // A question left open by a failed step is cancelled, as Escape does.
        if (game && findShown(game->root(), QStringLiteral("dialogCancel")))
            QTest::keyClick(game->window(), Qt::Key_Escape);
        // So is a menu, by its close button.
        if (game && game->find("menuItem_close")) {
            game->click(game->find("menuItem_close"));
            QUORVANE_TRY_VERIFY(!game->find("mainMenu"));
        }
    }

    void initTestCase()
    {
        // The level's tutorial was read on an earlier visit.
        TutorialProgressStore(dataFolder().absolutePath().toStdString()).markSeen("ch1-l01");
        QVERIFY(start(screenshotFolder));
        QVERIFY(game->click("startButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::LevelSelection);
        QVERIFY(game->waitUntilSettled("levelBoard_1"));
    }

    // The main menu's panel is frosted glass over the board: what lies
    // beneath shows through blurred, its sharp edges smoothed away while
    // its broad shapes stay, not merely dimmed (a veil lowers both alike).
    void theMenuPanelBlursTheBoardBeneath()
    {
        const QImage board = game->screenshot(QStringLiteral("board-menu"));
        QVERIFY(game->click("menuButton"));
        QVERIFY(game->waitUntilSettled("menuPanel"));
        const QImage menu = game->screenshot(QStringLiteral("main-menu"));
        const QRect panel = pixelsOf(game->find("menuPanel"));

        // The panel's margins, 48 points on every side, hold no text and no
        // button; kept clear of the rim and the rounded corners, and of the
        // focus mark 6 points round the button that has the keyboard.
        const QRect margins[] = {
            QRect(panel.left() + 6, panel.top() + 30, 30, panel.height() - 60),
            QRect(panel.right() - 36, panel.top() + 30, 30, panel.height() - 60),
            QRect(panel.left() + 30, panel.top() + 6, panel.width() - 60, 30),
            QRect(panel.left() + 30, panel.bottom() - 36, panel.width() - 60, 30),
        };
        int boardStep = 0, boardRange = 0, glassStep = 0, glassRange = 0;
        for (const QRect& margin : margins) {
            boardStep = std::max(boardStep, sharpestStep(board, margin));
            boardRange = std::max(boardRange, widestRange(board, margin));
            glassStep = std::max(glassStep, sharpestStep(menu, margin));
            glassRange = std::max(glassRange, widestRange(menu, margin));
        }
        QVERIFY2(boardStep >= 60, qPrintable(QStringLiteral("the board beneath the panel steps by %1 only").arg(boardStep)));
        QVERIFY2(glassRange >= 6, qPrintable(QStringLiteral("the glass varies by %1 only: nothing shows through")
                                                  .arg(glassRange)));
        // How much of a region's contrast comes as a step between neighbours:
        // a third of the board's at most.
        const double boardSharpness = double(boardStep) / boardRange;
        const double glassSharpness = double(glassStep) / glassRange;
        QVERIFY2(glassSharpness * 3 <= boardSharpness,
                 qPrintable(QStringLiteral("the glass steps by %1 of its range %2, the board by %3 of %4")
                                .arg(glassStep)
                                .arg(glassRange)
                                .arg(boardStep)
                                .arg(boardRange)));
        QVERIFY(game->click("menuItem_close"));
        QUORVANE_TRY_VERIFY(!game->find("mainMenu"));
    }

    // Each question covers locked slots of a fresh board; the gold of their
    // locks must not come through the panel.
    void questionsHideTheBoardBeneath_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("reset") << QStringLiteral("menuItem_reset") << QStringLiteral("resetConfirmation");
        QTest::newRow("exit") << QStringLiteral("menuItem_exit") << QStringLiteral("exitConfirmation");
    }

    void questionsHideTheBoardBeneath()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, dialog);
        const QImage board = game->screenshot(QStringLiteral("board-") + dialog);
        QVERIFY(game->click("menuButton"));
        QVERIFY(game->click(menuItem.toLatin1().constData()));
        QUORVANE_TRY_VERIFY(findShown(game->find(dialog), QStringLiteral("dialogCancel")));
        QVERIFY(game->waitUntilSettled(dialog));
        QQuickItem* panel = findShown(game->find(dialog), QStringLiteral("dialogTitle"))->parentItem();
        while (panel && panel->width() < 300)
            panel = panel->parentItem();
        QVERIFY(panel);
        const QRect behind = pixelsOf(panel);
        QVERIFY2(countPixels(board, behind, isGold) > 100, "the question no longer covers any lock");

        // The menu it came from has faded away.
        QUORVANE_TRY_VERIFY(!game->find("mainMenu"));
        const QImage asked = game->screenshot(dialog);
        const double tint = tintShowingThrough(board, asked, behind);
        QVERIFY2(tint < 10, qPrintable(QStringLiteral("the locks beneath tint the question by %1").arg(tint)));
        game->click(findShown(game->find(dialog), QStringLiteral("dialogCancel")));
        QUORVANE_TRY_VERIFY(!game->find(dialog));
    }

    void theFirstLevelOpensWithItsNumbers()
    {
        QVERIFY(game->openLevelFromBoard(1, 0));
        QUORVANE_TRY_VERIFY(screen() && screen()->isGameplayUIVisible());
        SceneViewModel& session = screen()->session()->session();
        const auto unfinished = testing::firstLevelOneColourAway(session);
        QVERIFY(unfinished);
        session.applySavedWorkspace(*unfinished, false);
        QVERIFY(game->waitUntilSettled("canvasPanel"));
        QUORVANE_TRY_COMPARE(numberValues().size(), 2);
    }

    // The compare panel's accent divider glows in its own colour: the rows
    // just above and below it lean towards the line's colour, the rows a
    // few pixels further away do not.
    void theCompareDividerGlows()
    {
        QVERIFY(game->waitUntilSettled("accentDivider"));
        QQuickItem* divider = game->find("accentDivider");
        const QImage shot = game->screenshot(QStringLiteral("compare-panel"));
        const QRect line = pixelsOf(divider);
        const int left = line.left() + line.width() / 5, right = line.right() - line.width() / 5;
        const QColor colour = meanOfRow(shot, line.top(), left, right);
        // How far a row has moved from the plain glass towards the line's colour.
        const auto towardsLine = [&](int near, int far) {
            const QColor plain = meanOfRow(shot, far, left, right);
            const QColor row = meanOfRow(shot, near, left, right);
            const double dr = colour.red() - plain.red(), dg = colour.green() - plain.green(),
                         db = colour.blue() - plain.blue();
            const double length = std::sqrt(dr * dr + dg * dg + db * db);
            return length == 0 ? 0.0
                               : ((row.red() - plain.red()) * dr + (row.green() - plain.green()) * dg
                                  + (row.blue() - plain.blue()) * db)
                                     / length;
        };
        const double above = towardsLine(line.top() - 2, line.top() - 8);
        const double below = towardsLine(line.bottom() + 2, line.bottom() + 8);
        QVERIFY2(above >= 4 && below >= 4, qPrintable(QStringLiteral("the rows beside the divider lean %1 above and %2 "
                                                                     "below towards its colour")
                                                          .arg(above)
                                                          .arg(below)));
    }

    // "Done" is a toolbar action on the dark sheet: it must stand out as
    // clearly as the platform asks of a control (a contrast of 3 at least).
    void pickersDoneReadsClearly()
    {
        const QList<QQuickItem*> values = numberValues();
        QVERIFY(!values.isEmpty());
        game->click(values.first());
        QUORVANE_TRY_VERIFY(game->find("doneButton"));
        QVERIFY(game->waitUntilSettled("numberField"));
        const QImage sheet = game->screenshot(QStringLiteral("number-picker"));
        const QRect done = pixelsOf(game->find("doneButton"));
        const QColor background = sheet.pixelColor(done.topLeft() - QPoint(4, -done.height() / 2));
        QVERIFY2(contrast(background, QColor(0x16, 0x1B, 0x26)) < 1.2, "the sheet is not where it was expected");
        const double strongest = strongestContrast(sheet, done, background);
        QVERIFY2(strongest >= 3, qPrintable(QStringLiteral("Done stands out by %1 only").arg(strongest)));

        game->click(game->find("doneButton"));
        QUORVANE_TRY_VERIFY(!game->find("numberField"));
    }

    // Return in the number field applies the number, as "Apply" does.
    void returnInTheNumberFieldApplies()
    {
        const QList<QQuickItem*> values = numberValues();
        QVERIFY(!values.isEmpty());
        QQuickItem* view = values.first();
        while (view && !view->property("blockId").isValid())
            view = view->parentItem();
        QVERIFY(view);
        const QString blockID = view->property("blockId").toString();
        game->click(values.first());
        QVERIFY(game->waitUntilSettled("numberField"));
        game->click(game->find("numberField"));
        QTest::keyClick(game->window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(game->window(), Qt::Key_7);
        QTest::keyClick(game->window(), Qt::Key_Return);
        QUORVANE_TRY_VERIFY(!game->find("numberField"));
        QCOMPARE(screen()->session()->workspace()->numberValue(blockID), 7.0);

        // Text that is no number is not applied: the sheet stays.
        game->click(values.first());
        QVERIFY(game->waitUntilSettled("numberField"));
        game->click(game->find("numberField"));
        QTest::keyClick(game->window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(game->window(), Qt::Key_X);
        QTest::keyClick(game->window(), Qt::Key_Return);
        QUORVANE_TRY_VERIFY(game->find("notANumberMessage"));
        QVERIFY(game->find("numberField"));
        QCOMPARE(screen()->session()->workspace()->numberValue(blockID), 7.0);
        // The message grows the sheet, which is laid out anew before the
        // next frame is synchronised: Done is where the click goes only then.
        QSignalSpy synchronised(game->window(), &QQuickWindow::afterSynchronizing);
        game->window()->update();
        QVERIFY(testing::waitForSignal(synchronised, "the next frame's synchronisation"));
        game->click(game->find("doneButton"));
        QUORVANE_TRY_VERIFY(!game->find("numberField"));
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOnFreshHome<quorvane::GlassOverBoard>(argc, argv);
}

#include "GlassOverBoardTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
