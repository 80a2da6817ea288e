// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoardPixels.h"
#include "ItemsDrawnInWindow.h"
#include "HeapReturn.h"
#include "LevelSelectSceneCacheObject.h"
#include "SelectedLevelData.h"
#include "WindowPressGate.h"
#include "ui/bridge/PictureGrid.h"
#include "game/levels/GameLevel.h"
#include "localization/L10n.h"
#include "support/ScreenshotRenderer.h"
#include "support/WaitBound.h"

#include <QDir>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QtQml>

#include <algorithm>
#include <cmath>
#include <functional>

namespace quorvane {
namespace {

using testing::countPixels;
using testing::isColoured;
using testing::isGold;

// Stands in for the screen's owner: holds the inputs and records the picks.
class BoardHost : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantMap texts MEMBER texts NOTIFY changed)
    Q_PROPERTY(QStringList completedLevelIDs MEMBER completedLevelIDs NOTIFY changed)
    Q_PROPERTY(int selectedChapter MEMBER selectedChapter NOTIFY changed)

public:
    QVariantMap texts;
    QStringList completedLevelIDs;
    int selectedChapter = 1;
    QList<SelectedLevelData> picked;

    Q_INVOKABLE void pick(const quorvane::SelectedLevelData& level)
    {
        picked.append(level);
        emit levelPicked();
    }

    void set(QStringList completed, int chapter)
    {
        completedLevelIDs = std::move(completed);
        selectedChapter = chapter;
        emit changed();
    }

signals:
    void changed();
    void levelPicked();
};

QVariantMap textsIn(const char* language)
{
    QVariantMap texts;
    for (const L10n textKey : allL10nCases()) {
        const std::string keyString(key(textKey));
        texts.insert(QString::fromStdString(keyString), QString::fromStdString(localizedString(keyString, language)));
    }
    return texts;
}

// The mean brightness (HSV value, 0 ... 255) of the pixels in the rectangle.
double meanValue(const QImage& image, const QRect& rect)
{
    double sum = 0;
    int count = 0;
    const QRect within = rect.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x, ++count)
            sum += image.pixelColor(x, y).value();
    return count == 0 ? 0 : sum / count;
}

// The mean rise in brightness (HSV value, 0 ... 255) from `without` to
// `with` over the rectangle.
double meanRise(const QImage& with, const QImage& without, const QRect& rect)
{
    return meanValue(with, rect) - meanValue(without, rect);
}

// The pixels of the rectangle that differ in any channel.
int changedPixels(const QImage& a, const QImage& b, const QRect& rect)
{
    int count = 0;
    const QRect within = rect.intersected(a.rect());
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

QStringList chapterOneIDs()
{
    QStringList ids;
    for (const GameLevel& level : GameLevel::chapter1Levels())
        ids.append(QString::fromStdString(level.id));
    return ids;
}

class LevelSelectWindowTest : public QObject {
    Q_OBJECT

    BoardHost host;
    testing::ScreenshotRenderer renderer;
    LevelSelectSceneCacheObject* cache = nullptr;

    // The board of the chosen page in window pixels: the centre of a slot
    // and the square a slot cube covers.
    QPoint slotCentre(int chapter, int index) const
    {
        return testing::slotCentre(renderer.itemRect(QStringLiteral("levelBoard_%1").arg(chapter)), index);
    }
    QRect slotSquare(int chapter, int index, double fraction) const
    {
        return testing::slotSquare(renderer.itemRect(QStringLiteral("levelBoard_%1").arg(chapter)), index, fraction);
    }
    // The slots of a board whose corner shows a star badge.
    QList<int> badgedSlots(const QImage& board, int chapter) const
    {
        QList<int> badged;
        const QRect frame = renderer.itemRect(QStringLiteral("levelBoard_%1").arg(chapter));
        for (int index = 0; index < 16; ++index)
            if (countPixels(board, testing::badgeSquare(frame, index), isGold) > 10)
                badged.append(index);
        return badged;
    }
    QObject* boardOf(int chapter) const
    {
        return renderer.item(QStringLiteral("levelBoard_%1").arg(chapter))->property("builtScene").value<QObject*>();
    }
    QImage settledGrab(const QString& name)
    {
        // The board draws on its own when its nodes change; give it frames to settle.
        QSignalSpy frames(renderer.window(), &QQuickWindow::frameSwapped);
        // Counted, not waited for one by one: a frame may come before a
        // wait begins, and a board with nothing to change draws no other.
        for (int i = 0; i < 4; ++i) {
            renderer.window()->update();
            if (!testing::waitFor([&] { return frames.count() > i; }, "a frame of the board"))
                break;
        }
        QImage image = renderer.window()->grabWindow();
        image.save(QDir::current().filePath(QStringLiteral("screenshots/levelselect/%1.png").arg(name)));
        return image;
    }
    // As a player can: once the window shows its latest change, since a
    // press made before is dropped.
    void click(QPoint at)
    {
        const WindowPressGate& gate = WindowPressGate::of(*renderer.window());
        testing::waitFor([&] { return !gate.awaitsPresentation(); }, "the window's latest change shown");
        QTest::mouseClick(renderer.window(), Qt::LeftButton, {}, at);
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        QVERIFY(QDir::current().mkpath(QStringLiteral("screenshots/levelselect")));
        host.texts = textsIn("en");
        qmlRegisterSingletonInstance("Quorvane.Test", 1, 0, "Host", &host);
        const QByteArray qml = "import QtQuick\nimport Quorvane.UI\nimport Quorvane.Test\n"
                               "Item { width: 1200; height: 860\n"
                               "  LevelSelectSceneCache { id: cache; objectName: \"cache\" }\n"
                               "  Levels { objectName: \"levels\"; anchors.fill: parent; sceneCache: cache\n"
                               "    texts: Host.texts; completedLevelIDs: Host.completedLevelIDs\n"
                               "    selectedChapter: Host.selectedChapter\n"
                               "    onChapterSelected: (chapter) => Host.selectedChapter = chapter\n"
                               "    onTapLevel: (level) => Host.pick(level) } }\n";
        QVERIFY2(renderer.render(qml, QStringLiteral("levelselect/board-rendered")), qPrintable(renderer.error()));
        cache = renderer.window()->contentItem()->childItems().value(0)->findChild<LevelSelectSceneCacheObject*>(QStringLiteral("cache"));
        QVERIFY(cache);
        // The board's views come once the screen's first frame is drawn.
        QUORVANE_TRY_VERIFY(renderer.item(QStringLiteral("levelBoard_1"))->findChild<QObject*>(QStringLiteral("levelBoardNodes")));
    }

    // A fresh player: sixteen slots with their targets' thumbnails, the
    // first open, the others darkened under a lock.
    void freshBoardOpensOnlyTheFirstLevel()
    {
        const QImage board = settledGrab(QStringLiteral("chapter1-fresh"));
        for (int index = 0; index < 16; ++index) {
            const QRect slot = slotSquare(1, index, 0.8);
            // Level 1 is a single dot.
            QVERIFY2(countPixels(board, slot, isColoured) > 3, qPrintable(QStringLiteral("slot %1 shows no thumbnail").arg(index + 1)));
            const bool locked = index > 0;
            const int gold = countPixels(board, slotSquare(1, index, 0.3), isGold);
            QVERIFY2(locked ? gold > 15 : gold == 0, qPrintable(QStringLiteral("slot %1: %2 lock pixels").arg(index + 1).arg(gold)));
        }
        // Nothing is solved: no star, not even on the open level.
        QCOMPARE(badgedSlots(board, 1), QList<int>());

        // The open level's glass reflects its surroundings: its square is
        // clearly lighter than the backdrop a slot's width to its left.
        const QRect glass = slotSquare(1, 0, 0.8);
        const QRect backdrop = glass.translated(-glass.width() * 3 / 2, 0);
        const double lift = meanValue(board, glass) - meanValue(board, backdrop);
        QVERIFY2(lift > 12, qPrintable(QStringLiteral("the open glass is only %1 lighter than the backdrop").arg(lift)));
    }

    // Each part of the glass shows where it should: compared with the same
    // board drawn without it, on the open level 1's cube. The regions are
    // in slot units: its left side, its bottom, the middle of its front
    // (clear of the thumbnail's dot) and, seen through the front, the inner
    // side of its far right face. The uniform gray surroundings show
    // mostly where the glass is seen at a grazing angle, on the sides,
    // under the fresnel power of the glass (3.5; the renderer's own 5
    // would reflect less there) and again in the clear coat; the far layer
    // shows through the front; the rounded rims show only along the
    // cube's edges.
    void eachPartOfTheGlassShowsOnItsFaces()
    {
        QObject* nodes = renderer.item(QStringLiteral("levelBoard_1"))->findChild<QObject*>(QStringLiteral("levelBoardNodes"));
        QVERIFY(nodes);
        QObject* box = nodes->findChild<QObject*>(QStringLiteral("glassBox"));
        const QList<QObject*> glass{nodes->findChild<QObject*>(QStringLiteral("nearGlass")),
                                    nodes->findChild<QObject*>(QStringLiteral("farGlass"))};
        QVERIFY(box && glass[0] && glass[1]);
        const QRectF frame = renderer.itemRect(QStringLiteral("levelBoard_1"));
        const QRect side = testing::slotRegion(frame, 0, QRectF(-0.56, -0.3, 0.12, 0.6));
        const QRect bottom = testing::slotRegion(frame, 0, QRectF(-0.3, 0.44, 0.6, 0.1));
        const QRect front = testing::slotRegion(frame, 0, QRectF(0.05, -0.35, 0.3, 0.25));
        const QRect farRight = testing::slotRegion(frame, 0, QRectF(0.45, -0.3, 0.1, 0.6));
        const QRect whole = testing::slotRegion(frame, 0, QRectF(-0.7, -0.7, 1.4, 1.4));
        const QRect flatFront = testing::slotRegion(frame, 0, QRectF(-0.3, -0.45, 0.8, 0.8));

        const auto rise = [](const QImage& a, const QImage& b, const QRect& r) { return meanRise(a, b, r); };
        struct Part {
            const char* name;
            const char* property;
            QObject* owner;
            QVariant off;
            // Whether the board with the part differs from the one without
            // it as the part should show.
            std::function<bool(const QImage& with, const QImage& without)> shows;
        };
        const Part parts[] = {
            // Strong on the sides and through the front on the far faces'
            // inner sides; faint head-on.
            {"reflection", "surroundings", nullptr, 0.0, [&](const QImage& a, const QImage& b) {
                 return rise(a, b, side) > 25 && rise(a, b, bottom) > 20 && rise(a, b, farRight) > 25
                        && rise(a, b, front) > 2 && rise(a, b, front) < rise(a, b, side) / 3;
             }},
            // A lower power than the renderer's own reflects more at a
            // grazing angle and changes nothing head-on.
            {"fresnel-power", "fresnelPower", nullptr, 5.0, [&](const QImage& a, const QImage& b) {
                 return rise(a, b, side) >= 1 && rise(a, b, bottom) >= 2 && qAbs(rise(a, b, front)) < 1;
             }},
            // The coat reflects a little everywhere, most at a grazing angle.
            {"clear-coat", "clearcoatAmount", nullptr, 0.0, [&](const QImage& a, const QImage& b) {
                 return rise(a, b, front) > 2 && rise(a, b, bottom) > 1.5 * rise(a, b, front);
             }},
            // The far faces show through the front, their inner sides most.
            {"far-layer", "drawsFarGlass", nodes, false, [&](const QImage& a, const QImage& b) {
                 return rise(a, b, front) > 5 && rise(a, b, farRight) > 2 * rise(a, b, front);
             }},
            // The rims change only along the cube's edges, nothing of a face's middle.
            {"chamfer", "radius", box, 0.0, [&](const QImage& a, const QImage& b) {
                 return changedPixels(a, b, whole) > 300 && changedPixels(a, b, front) == 0 && changedPixels(a, b, side) == 0;
             }},
        };
        const QImage with = settledGrab(QStringLiteral("glass-whole"));
        QStringList failed;
        for (const Part& part : parts) {
            const QList<QObject*> owners = part.owner ? QList<QObject*>{part.owner} : glass;
            QList<QVariant> kept;
            for (QObject* owner : owners) {
                kept.append(owner->property(part.property));
                QVERIFY(owner->setProperty(part.property, part.off));
            }
            const QImage without = settledGrab(QStringLiteral("glass-without-") + QLatin1String(part.name));
            for (qsizetype i = 0; i < owners.size(); ++i)
                owners[i]->setProperty(part.property, kept[i]);
            const QString label = QLatin1String(part.name) + QStringLiteral(": side %1, bottom %2, front %3, far right %4, %5 pixels changed")
                .arg(meanRise(with, without, side)).arg(meanRise(with, without, bottom)).arg(meanRise(with, without, front))
                .arg(meanRise(with, without, farRight)).arg(changedPixels(with, without, whole));
            if (!part.shows(with, without))
                failed.append(label);
        }
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QStringLiteral("; "))));
        // Everything is back as it was.
        QCOMPARE(settledGrab(QStringLiteral("glass-whole-again")).copy(whole), with.copy(whole));
    }

    // A click on a locked slot picks nothing; the click on level 1 after it
    // is the only pick.
    void clicksPickOnlyOpenLevels()
    {
        host.picked.clear();
        QSignalSpy picks(&host, &BoardHost::levelPicked);
        click(slotCentre(1, 1));
        click(slotCentre(1, 6));
        click(renderer.itemRect(QStringLiteral("levelBoard_1")).topLeft() + QPoint(20, 20));
        click(slotCentre(1, 0));
        QUORVANE_TRY_COMPARE(picks.count(), 1);
        QCOMPARE(host.picked.size(), 1);
        const Levels::SelectedLevel& level = host.picked.front().level();
        QCOMPARE(level.levelID, std::string("ch1-l01"));
        QCOMPARE(level.levelName, std::string("The Dot"));
        QCOMPARE(level.chapter, 1);
        QCOMPARE(level.levelOrder, 1);
        QVERIFY(!level.is3D);
        QVERIFY(level.imageData == GameLevel::lookup("ch1-l01")->targetGrid);
    }

    // Solving level 1 rebuilds the board once: level 2 opens, level 1 wears its badge.
    void solvingTheFirstLevelOpensTheSecond()
    {
        const int builds = cache->buildCount();
        QObject* freshBoard = boardOf(1);
        host.set({QStringLiteral("ch1-l01")}, 1);
        const QImage board = settledGrab(QStringLiteral("chapter1-after-level1"));
        QCOMPARE(cache->buildCount(), builds + 1);
        QVERIFY(boardOf(1) != freshBoard);
        const QRect badgeCorner = slotSquare(1, 0, 1.0).adjusted(0, 0, 0, 0);
        const QRect topRight(badgeCorner.center().x(), badgeCorner.top(), badgeCorner.width() / 2, badgeCorner.height() / 2);
        QVERIFY2(countPixels(board, topRight, isGold) > 10, "level 1 carries no star badge");
        // The star is level 1's alone: level 2 is open but not solved.
        QCOMPARE(badgedSlots(board, 1), QList<int>{0});
        QCOMPARE(countPixels(board, slotSquare(1, 1, 0.3), isGold), 0);
        QVERIFY(countPixels(board, slotSquare(1, 2, 0.3), isGold) > 15);

        // The same progress again, or another language, reuses the board.
        QObject* solvedBoard = boardOf(1);
        host.set({QStringLiteral("ch1-l01")}, 1);
        host.texts = textsIn("cs");
        emit host.changed();
        settledGrab(QStringLiteral("chapter1-unchanged-czech"));
        QCOMPARE(cache->buildCount(), builds + 1);
        QCOMPARE(boardOf(1), solvedBoard);

        host.picked.clear();
        QSignalSpy picks(&host, &BoardHost::levelPicked);
        click(slotCentre(1, 1));
        QUORVANE_TRY_COMPARE(picks.count(), 1);
        QCOMPARE(host.picked.front().level().levelID, std::string("ch1-l02"));
        // The name is taken in the language of the moment of the click.
        QCOMPARE(host.picked.front().level().levelName, std::string("Čára tužkou"));
        host.texts = textsIn("en");
        emit host.changed();
    }

    // The solved level's star is the only part bright enough to bloom: its
    // light, well beyond white, spills a clear gold glow a few pixels around
    // it, and nowhere else does the board change when the bloom is taken
    // away (a lock's duller gold stays below the threshold). The star itself
    // stays gold as it blooms: its light is dimmed to white in its own hue,
    // not clipped channel by channel to a yellow.
    void theStarBadgeBlooms()
    {
        host.set({QStringLiteral("ch1-l01")}, 1);
        QQuickItem* bloom = renderer.item(QStringLiteral("levelBoard_1"))->findChild<QQuickItem*>(QStringLiteral("boardBloom"));
        QVERIFY(bloom);
        const QImage withBloom = settledGrab(QStringLiteral("chapter1-badge-bloom"));
        const double intensity = bloom->property("intensity").toDouble();
        bloom->setProperty("intensity", 0.0);
        const QImage without = settledGrab(QStringLiteral("chapter1-badge-no-bloom"));
        bloom->setProperty("intensity", intensity);

        const QRectF frame = renderer.itemRect(QStringLiteral("levelBoard_1"));
        const QRect star = testing::badgeSquare(frame, 0);
        // Over a ring 2 to 8 pixels out from the star's square: the summed
        // rise, the strongest, and how much warmer (red over blue) it got.
        struct Ring {
            double sum = 0;
            int strongest = 0;
            double warmer = 0;
        };
        const auto ringRise = [&](const QRect& square) {
            Ring ring;
            const QRect outer = square.adjusted(-8, -8, 8, 8), inner = square.adjusted(-2, -2, 2, 2);
            for (int y = outer.top(); y <= outer.bottom(); ++y)
                for (int x = outer.left(); x <= outer.right(); ++x)
                    if (!inner.contains(x, y)) {
                        const QColor a = withBloom.pixelColor(x, y), b = without.pixelColor(x, y);
                        ring.sum += a.value() - b.value();
                        ring.strongest = std::max(ring.strongest, a.value() - b.value());
                        ring.warmer += (a.red() - b.red()) - (a.blue() - b.blue());
                    }
            return ring;
        };
        const Ring aroundStar = ringRise(star);
        QVERIFY2(aroundStar.sum > 1000 && aroundStar.strongest >= 15 && aroundStar.warmer > aroundStar.sum / 2,
                 qPrintable(QStringLiteral("the star spills %1 levels of light, at most %2 on a pixel, %3 warmer")
                                .arg(aroundStar.sum).arg(aroundStar.strongest).arg(aroundStar.warmer)));
        // The star's brightest pixels: the gold's hue (about 46 degrees for
        // 0.95, 0.78, 0.2), red at white and green below it.
        int lit = 0, clipped = 0;
        double hues = 0;
        for (int y = star.top(); y <= star.bottom(); ++y)
            for (int x = star.left(); x <= star.right(); ++x) {
                const QColor pixel = withBloom.pixelColor(x, y);
                if (pixel.value() < 240 || pixel.hsvSaturationF() < 0.5)
                    continue;
                ++lit;
                hues += pixel.hsvHue();
                clipped += pixel.red() == 255 && pixel.green() == 255 ? 1 : 0;
            }
        const double gold = QColor::fromRgbF(0.95f, 0.78f, 0.2f).hsvHueF() * 360;
        QVERIFY2(lit >= 10 && clipped == 0 && std::abs(hues / lit - gold) < 4,
                 qPrintable(QStringLiteral("%1 lit star pixels of mean hue %2 (gold: %3), %4 of them with red "
                                           "and green both clipped")
                                .arg(lit).arg(hues / std::max(lit, 1)).arg(gold).arg(clipped)));
        // Slot 2's corner has no star, and slot 6 is far from it: nothing
        // changes there.
        QCOMPARE(ringRise(testing::badgeSquare(frame, 1)).sum, 0.0);
        QCOMPARE(withBloom.copy(slotSquare(1, 5, 1.0)), without.copy(slotSquare(1, 5, 1.0)));
    }

    // A new board, once its own first frame is drawn, draws a level screen's
    // look in miniature for a few frames, one of its chapter's pictures
    // among it, and then takes it away, so that its shaders are ready before
    // a level opens: a chapter 2 board warms with a solid. The miniature is
    // in at least two frames (a frame under way when it came does not
    // count) and lies wholly outside the window, where nobody sees it.
    // Chapter 2's board is made here for the first time: a board's views,
    // once made, are kept.
    void aNewBoardDrawsTheLevelScreensLookOnceThenTakesItAway()
    {
        host.set(chapterOneIDs(), 1);
        QUORVANE_TRY_VERIFY(qAbs(renderer.itemRect(QStringLiteral("levelBoard_1")).left()) < 2);
        settledGrab(QStringLiteral("chapter1-before-warm-up"));

        // Each time it changes, the layers of the miniature's picture under
        // chapter 2's board; -1 while none is shown.
        QList<int> layersEachFrame;
        int framesWithMiniature = 0;
        QStringList seenInWindow;
        QObject watching;
        connect(renderer.window(), &QQuickWindow::afterAnimating, &watching,
                [this, &layersEachFrame, &framesWithMiniature, &seenInWindow] {
            const auto find = [](auto&& self, QQuickItem* under) -> QQuickItem* {
                for (QQuickItem* child : under->childItems()) {
                    if (child->objectName() == QStringLiteral("screenWarmUp"))
                        return child;
                    if (QQuickItem* found = self(self, child))
                        return found;
                }
                return nullptr;
            };
            QQuickItem* holder = find(find, renderer.item(QStringLiteral("levelBoard_2")));
            QQuickItem* miniature = holder && holder->isVisible() ? holder->property("item").value<QQuickItem*>() : nullptr;
            const int layers = miniature ? miniature->property("colors").value<PictureGrid>().layerCount() : -1;
            if (layersEachFrame.isEmpty() || layersEachFrame.back() != layers)
                layersEachFrame.append(layers);
            if (!miniature)
                return;
            ++framesWithMiniature;
            seenInWindow << testing::itemsDrawnInWindow(*miniature, renderer.window()->size());
        });
        host.set(chapterOneIDs(), 2);
        QUORVANE_TRY_VERIFY(renderer.item(QStringLiteral("chapterPager"))->property("moving").toBool() == false
                            && qAbs(renderer.itemRect(QStringLiteral("levelBoard_2")).left()) < 2);
        // It comes once the new board's own first frame is drawn.
        QUORVANE_TRY_VERIFY(layersEachFrame.count(16) == 1 && layersEachFrame.back() == -1);
        QCOMPARE(layersEachFrame.count(16), 1);
        QVERIFY2(framesWithMiniature >= 2, qPrintable(QString::number(framesWithMiniature)));
        seenInWindow.removeDuplicates();
        QVERIFY2(seenInWindow.isEmpty(), qPrintable(seenInWindow.join(u", ")));
        settledGrab(QStringLiteral("chapter2-after-warm-up"));
    }

    // With chapter 1 finished, chapter 2's tab leads to its board of solids.
    void chapterTwoShowsItsSolids()
    {
        host.set(chapterOneIDs(), 1);
        // As a player clicks: on chapter 1's board once it has slid in.
        QUORVANE_TRY_VERIFY(renderer.item(QStringLiteral("chapterPager"))->property("moving").toBool() == false
                            && qAbs(renderer.itemRect(QStringLiteral("levelBoard_1")).left()) < 2);
        const QRect tab = renderer.itemRect(QStringLiteral("chapterTab_2"));
        click(tab.center());
        QUORVANE_TRY_COMPARE(host.selectedChapter, 2);
        // Wait for the page to slide in.
        QUORVANE_TRY_VERIFY(renderer.item(QStringLiteral("chapterPager"))->property("moving").toBool() == false
                            && qAbs(renderer.itemRect(QStringLiteral("levelBoard_2")).left()) < 2);
        const QImage board = settledGrab(QStringLiteral("chapter2-unlocked"));
        for (int index = 0; index < 16; ++index)
            QVERIFY2(countPixels(board, slotSquare(2, index, 0.8), isColoured) > 20,
                     qPrintable(QStringLiteral("chapter 2 slot %1 shows no thumbnail").arg(index + 1)));
        QCOMPARE(countPixels(board, slotSquare(2, 0, 0.3), isGold), 0);
        QVERIFY(countPixels(board, slotSquare(2, 1, 0.3), isGold) > 15);
        QCOMPARE(badgedSlots(board, 2), QList<int>());

        host.picked.clear();
        QSignalSpy picks(&host, &BoardHost::levelPicked);
        click(slotCentre(2, 0));
        QUORVANE_TRY_COMPARE(picks.count(), 1);
        QCOMPARE(host.picked.front().level().levelID, std::string("ch2-l01"));
        QVERIFY(host.picked.front().level().is3D);
        QCOMPARE(host.picked.front().level().chapter, 2);
    }

    // Chapters 3 and 4 are still to come: their tabs do nothing, their pages
    // show the cover over their board of locked levels, whose locks glint
    // dimly through it.
    void chaptersToComeShowTheirBoardUnderTheCover()
    {
        QQuickItem* tab3 = renderer.item(QStringLiteral("chapterTab_3"));
        QVERIFY(tab3);
        QVERIFY(!tab3->isEnabled());
        host.set(chapterOneIDs(), 3);
        QUORVANE_TRY_VERIFY(qAbs(renderer.itemRect(QStringLiteral("levelBoard_3")).left()) < 2);
        QVERIFY(renderer.item(QStringLiteral("comingSoonCover_3"))->isVisible());
        QVERIFY(boardOf(3));
        const QImage page = settledGrab(QStringLiteral("chapter3-coming-soon"));
        const auto dimGold = [](const QColor& c) {
            return c.hsvHue() >= 30 && c.hsvHue() <= 55 && c.hsvSaturationF() > 0.5 && c.valueF() > 0.12;
        };
        // The corners, clear of the cover's own lock and title.
        for (int index : {0, 3, 12, 15})
            QVERIFY2(countPixels(page, slotSquare(3, index, 0.3), dimGold) > 15,
                     qPrintable(QStringLiteral("no lock under the cover at slot %1").arg(index + 1)));
        const QRect beside = slotSquare(3, 3, 1.0).translated(slotSquare(3, 3, 1.0).width() * 2, 0);
        QCOMPARE(countPixels(page, beside, dimGold), 0);
    }

    // A board left behind keeps its views, drawn as last seen and deaf to
    // clicks, while its page is still in view, and hides them once its page
    // has slid out: the very same views come back when its chapter is
    // chosen again, since each view made and destroyed leaves draw data
    // behind in the renderer. Views hidden ask for the heap to be trimmed.
    void aBoardLeftBehindKeepsItsViewsHidden()
    {
        const auto viewsUnder = [this](int chapter) {
            QList<QPointer<QQuickItem>> found;
            const auto collect = [&found](auto&& self, QQuickItem* under) -> void {
                for (QQuickItem* child : under->childItems()) {
                    if (child->inherits("QQuick3DViewport"))
                        found.append(child);
                    self(self, child);
                }
            };
            collect(collect, renderer.item(QStringLiteral("levelBoard_%1").arg(chapter)));
            return found;
        };
        const auto comeToRest = [this](int chapter) {
            QUORVANE_TRY_VERIFY(renderer.item(QStringLiteral("chapterPager"))->property("moving").toBool() == false
                                && qAbs(renderer.itemRect(QStringLiteral("levelBoard_%1").arg(chapter)).left()) < 2);
        };
        host.set(chapterOneIDs(), 1);
        comeToRest(1);
        QUORVANE_TRY_VERIFY(!viewsUnder(1).isEmpty());
        const QList<QPointer<QQuickItem>> first = viewsUnder(1);

        // The new chapter's board is made at once, before its page slides
        // in, so neither page is ever seen empty.
        const auto viewsOf = [this](int chapter) {
            return renderer.item(QStringLiteral("levelBoard_%1").arg(chapter))
                ->findChild<QQuickItem*>(QStringLiteral("boardViews"));
        };
        QQuickItem* views = viewsOf(1);
        QVERIFY(views);
        host.set(chapterOneIDs(), 2);
        QVERIFY(renderer.item(QStringLiteral("chapterPage_1"))->property("inView").toBool());
        QVERIFY(views->isVisible());
        QVERIFY(!views->isEnabled());
        QVERIFY(viewsOf(2) && viewsOf(2)->property("item").value<QQuickItem*>());
        comeToRest(2);
        // At rest within 2 px, the old page may still reach a pixel into
        // view: its views hide once the slide has truly ended.
        QUORVANE_TRY_VERIFY(!views->isVisible());
        QUORVANE_TRY_VERIFY(!viewsUnder(2).isEmpty());
        // Frames drawn at rest, in which a board let go would have gone.
        settledGrab(QStringLiteral("chapter2-at-rest"));
        QVERIFY2(views->property("item").value<QQuickItem*>(), "chapter 1's views went");
        const QList<QPointer<QQuickItem>> second = viewsUnder(2);

        const int trimsAsked = HeapReturn::requests();
        host.set(chapterOneIDs(), 1);
        comeToRest(1);
        QUORVANE_TRY_VERIFY(!viewsOf(2)->isVisible());
        // Nothing was let go, but the slide's frames left memory free in the
        // allocator: without a trim each trip's stays with the process.
        QVERIFY2(HeapReturn::requests() > trimsAsked, "chapter 2's views hid without asking for the heap to be trimmed");
        QVERIFY2(viewsUnder(1) == first, "chapter 1's views were made anew");
        QVERIFY2(viewsUnder(2) == second, "chapter 2's views were made anew");
        const QImage board = settledGrab(QStringLiteral("chapter1-chosen-again"));
        QVERIFY2(countPixels(board, slotSquare(1, 1, 0.8), isColoured) > 20, "chapter 1's board is not drawn again");
    }

    // Leaving the screen: a view's imported scene is bound to the view's
    // scene manager, which dies with the view, so every scene must be gone
    // before its view; a node destroyed later writes into freed memory and
    // brings the render thread down some time after.
    void leavingTheScreenTakesEachSceneBeforeItsView()
    {
        host.set(chapterOneIDs(), 1);
        QUORVANE_TRY_VERIFY(qAbs(renderer.itemRect(QStringLiteral("levelBoard_1")).left()) < 2);
        settledGrab(QStringLiteral("chapter1-before-leaving"));
        QQuickItem* levels = renderer.item(QStringLiteral("levels"));
        QVERIFY(levels);

        QSet<QObject*> goneViews;
        QStringList lateScenes;
        QStringList sceneNames;
        QList<QQuickItem*> views;
        const auto collect = [&views](auto&& self, QQuickItem* under) -> void {
            for (QQuickItem* child : under->childItems()) {
                if (child->inherits("QQuick3DViewport"))
                    views.append(child);
                self(self, child);
            }
        };
        // A view that took a page's last look goes only after a frame drawn
        // without it: on a busy machine that frame may still be to come.
        const auto collectScenes = [&] {
            views.clear();
            sceneNames.clear();
            collect(collect, levels);
            for (QQuickItem* view : views) {
                const QObject* scene = view->property("importScene").value<QObject*>();
                sceneNames.append(scene ? scene->objectName() : QString());
            }
            return !sceneNames.isEmpty() && sceneNames.count(QStringLiteral("levelBoardNodes")) * 2 == sceneNames.size()
                && sceneNames.count(QStringLiteral("levelBoardMarkNodes")) * 2 == sceneNames.size();
        };
        (void)testing::waitFor(collectScenes, "each page's views to show its board and its marks only");
        for (QQuickItem* view : views) {
            QObject* scene = view->property("importScene").value<QObject*>();
            QVERIFY2(scene, qPrintable(view->objectName() + QStringLiteral(" imports no scene")));
            connect(view, &QObject::destroyed, this, [&goneViews, view] { goneViews.insert(view); });
            connect(scene, &QObject::destroyed, this, [&goneViews, &lateScenes, view, name = scene->objectName()] {
                if (goneViews.contains(view))
                    lateScenes.append(name);
            });
        }
        // Each page shown or kept has its board's view and its marks' view.
        QVERIFY(!sceneNames.isEmpty());
        QCOMPARE(sceneNames.count(QStringLiteral("levelBoardNodes")), sceneNames.size() / 2);
        QCOMPARE(sceneNames.count(QStringLiteral("levelBoardMarkNodes")), sceneNames.size() / 2);

        delete levels;
        QCOMPARE(goneViews.size(), views.size());
        QCOMPARE(lateScenes, QStringList());
    }
};

} // namespace
} // namespace quorvane

QTEST_MAIN(quorvane::LevelSelectWindowTest)
#include "LevelSelectWindowTest.moc"
