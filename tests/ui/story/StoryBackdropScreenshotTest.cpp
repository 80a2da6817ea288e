// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PixelColors.h"
#include "support/ScreenshotRenderer.h"

#include <QTest>

namespace quorvane {

using testing::describe;
using testing::near;
using testing::over;

// The reward screen in a real window: chapter 1 lays its gradient over the
// base colour, chapter 2 draws a faint green line every third row; the
// level's illustration stands in the narrative's text colour.
class StoryBackdropScreenshotTest : public QObject {
    Q_OBJECT

private:
    static QByteArray rewardScene(const QString& levelID)
    {
        return QStringLiteral(R"(
import QtQuick
import Quorvane.UI
Item {
    width: 1000
    height: 800
    LevelNarrativeOverlayView {
        anchors.fill: parent
        levelID: "%1"
        reduceMotion: true
        texts: ({ common_next_level: "Next", common_back_to_levels: "Levels", common_replay: "Replay",
                  story_memory_restored_title: "MEMORY RESTORED",
                  narrative_ch1_l01_title: "The Lamp", narrative_ch2_l01_title: "The Pillar",
                  narrative_ch1_l01_flavor: "A warm circle of light on the desk.",
                  narrative_ch2_l01_flavor: "> SYSTEM: column restored > One line of light stands upright." })
    }
}
)").arg(levelID).toUtf8();
    }

    static QColor rgb(double r, double g, double b) { return QColor::fromRgbF(float(r), float(g), float(b)); }

    // How many pixels of the area are within a few steps of the colour.
    static int pixelsNear(const QImage& image, const QRect& area, const QColor& colour)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += near(image.pixelColor(x, y), colour, 6) ? 1 : 0;
        return count;
    }

private slots:
    void backdropFollowsTheChapter_data()
    {
        QTest::addColumn<QString>("levelID");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QColor>("expected");

        const QColor memoirBase = rgb(0.12, 0.08, 0.05);
        const QColor terminalBase = rgb(0.02, 0.05, 0.02);
        // On the diagonal where the gradient passes its clear middle stop.
        QTest::newRow("chapter 1, mid-gradient") << "ch1-l01" << QPoint(184, 795) << memoirBase;
        QTest::newRow("chapter 2, on a scan line") << "ch2-l04" << QPoint(5, 300)
                                                   << over(terminalBase, testing::withOpacity(QColor(Qt::green), 0.03));
        QTest::newRow("chapter 2, between lines") << "ch2-l04" << QPoint(5, 301) << terminalBase;
    }

    void backdropFollowsTheChapter()
    {
        QFETCH(QString, levelID);
        QFETCH(QPoint, point);
        QFETCH(QColor, expected);
        testing::ScreenshotRenderer renderer;
        QVERIFY2(renderer.render(rewardScene(levelID), QStringLiteral("story-reward-") + levelID),
                 qPrintable(renderer.error()));
        const QColor actual = renderer.image().pixelColor(point);
        QVERIFY2(near(actual, expected, 3), qPrintable(describe(actual, expected)));
    }

    void illustrationTakesTheTextColour_data()
    {
        QTest::addColumn<QString>("levelID");
        QTest::addColumn<QColor>("textColour");
        QTest::newRow("chapter 1, the lamp") << "ch1-l01" << rgb(0.85, 0.75, 0.58);
        QTest::newRow("chapter 2, the pillar") << "ch2-l01" << rgb(0.2, 0.9, 0.2);
    }

    // A missing picture leaves the space empty, an untinted one shows white.
    void illustrationTakesTheTextColour()
    {
        QFETCH(QString, levelID);
        QFETCH(QColor, textColour);
        testing::ScreenshotRenderer renderer;
        QVERIFY2(renderer.render(rewardScene(levelID), QStringLiteral("reward-screen-") + levelID),
                 qPrintable(renderer.error()));
        qInfo().noquote() << "screenshot:" << renderer.pngPath();
        const QRect illustration = renderer.itemRect(QStringLiteral("illustration"));
        QVERIFY(!illustration.isEmpty());
        // The silhouette at its 200 points covers thousands of pixels.
        QVERIFY2(pixelsNear(renderer.image(), illustration, textColour) > 2000,
                 "the illustration is not drawn in the text colour");
        QCOMPARE(pixelsNear(renderer.image(), illustration, Qt::white), 0);
    }
};

} // namespace quorvane

QTEST_MAIN(quorvane::StoryBackdropScreenshotTest)
#include "StoryBackdropScreenshotTest.moc"
