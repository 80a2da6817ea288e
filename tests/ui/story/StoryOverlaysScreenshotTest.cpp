// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PixelColors.h"
#include "support/ScreenshotRenderer.h"
#include "ui/story/TypewriterReveal.h"
#include "support/WaitBound.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace quorvane {

// The start-up overlays in a real window: the video's skip button is
// frosted glass that blurs the picture beneath it, and the mission brief's
// text and button glow in its terminal green, its cursor more tightly.
using testing::sharpestStep;

class StoryOverlaysScreenshotTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir cache_;

    struct MeanColour {
        double red = 0, green = 0, blue = 0;
    };

    static MeanColour meanColour(const QImage& image, const QRect& rect)
    {
        MeanColour mean;
        const QRect within = rect.intersected(image.rect());
        for (int y = within.top(); y <= within.bottom(); ++y)
            for (int x = within.left(); x <= within.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                mean.red += c.red();
                mean.green += c.green();
                mean.blue += c.blue();
            }
        const double count = std::max(1, within.width() * within.height());
        mean.red /= count;
        mean.green /= count;
        mean.blue /= count;
        return mean;
    }

    // The mission brief over a 1000 x 700 window, named "brief".
    static QByteArray briefScene(bool reduceMotion)
    {
        return QByteArrayLiteral(R"(
import QtQuick
import Quorvane.UI
Item {
    width: 1000
    height: 700
    MissionBriefView {
        objectName: "brief"
        anchors.fill: parent
        reduceMotion: %1
        texts: ({ mission_brief_body: "Rebuild the memories.", mission_brief_button: "BEGIN" })
    }
}
)")
            .replace("%1", reduceMotion ? "true" : "false");
    }

    static QImage grabAgain(testing::ScreenshotRenderer& renderer, const QString& pngName)
    {
        renderer.window()->update();
        QImage image = renderer.window()->grabWindow();
        image.save(QDir::current().filePath(QStringLiteral("screenshots/%1.png").arg(pngName)));
        return image;
    }

private slots:
    // The shipped video is copied into the cache folder before it plays.
    void initTestCase()
    {
        QVERIFY(cache_.isValid());
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache_.path()));
    }

    // Black and white bands 24 pixels wide lie over the video's picture,
    // under the skip button: its glass shows them smoothed into a blur.
    void theSkipButtonBlursTheVideoBeneath()
    {
        testing::ScreenshotRenderer renderer;
        QVERIFY2(renderer.render(R"(
import QtQuick
import Quorvane.UI
Item {
    width: 800
    height: 450
    StoryVideoPlayerView {
        objectName: "player"
        anchors.fill: parent
        assetName: "mnemonic"
        reduceMotion: true
        texts: ({ videoplayer_skip: "Skip" })
    }
    Row {
        objectName: "bands"
        Repeater {
            model: 34
            Rectangle { width: 24; height: 450; color: index % 2 ? "white" : "black" }
        }
    }
}
)",
                                 QStringLiteral("story-video-bands")),
                 qPrintable(renderer.error()));
        QQuickItem* player = renderer.item(QStringLiteral("player"));
        QVERIFY(player);
        QUORVANE_TRY_VERIFY(player->opacity() == 1);
        QQuickItem* output = testing::findItem(*player, QStringLiteral("storyVideoOutput"));
        QVERIFY(output);
        renderer.item(QStringLiteral("bands"))->setParentItem(output);

        const QImage shot = grabAgain(renderer, QStringLiteral("story-video-skip-button"));
        const QRect button = renderer.itemRect(QStringLiteral("skipButton"));
        QVERIFY(!button.isEmpty());
        // The band above the label, clear of the rounded ends and the rim.
        const QRect glass(button.left() + button.height() / 2, button.top() + 2,
                          button.width() - button.height(), 5);
        const QRect beside = glass.translated(0, button.height() + 8);
        const int unblurred = sharpestStep(shot, beside);
        QVERIFY2(unblurred >= 200, qPrintable(QStringLiteral("the bands beside the button step by %1 only")
                                                  .arg(unblurred)));
        const int frosted = sharpestStep(shot, glass);
        QVERIFY2(frosted * 10 <= unblurred,
                 qPrintable(QStringLiteral("the glass shows steps of %1 where the bands step by %2")
                                .arg(frosted)
                                .arg(unblurred)));
        // Yet the bands show through, smoothed: the glass is lighter over
        // some than over others, not one flat fill.
        double lightest = 0, darkest = 255;
        for (int x = glass.left(); x <= glass.right(); ++x) {
            const double grey = meanColour(shot, QRect(x, glass.top(), 1, glass.height())).green;
            lightest = std::max(lightest, grey);
            darkest = std::min(darkest, grey);
        }
        QVERIFY2(lightest - darkest >= 10, qPrintable(QStringLiteral("the glass varies by %1 only over the bands")
                                                          .arg(lightest - darkest)));
    }

    // On black, every green pixel near the text or the button is its glow:
    // the line of the brief and the button are ringed in green, a place far
    // from both is black.
    void theBriefsTextAndButtonGlowGreen()
    {
        testing::ScreenshotRenderer renderer;
        QVERIFY2(renderer.render(briefScene(true), QStringLiteral("mission-brief-glow")),
                 qPrintable(renderer.error()));
        const QImage shot = renderer.image();
        const QRect text = renderer.itemRect(QStringLiteral("briefText"));
        const QRect button = renderer.itemRect(QStringLiteral("beginButton"));
        QVERIFY(!text.isEmpty());
        QVERIFY(!button.isEmpty());
        // The glyphs themselves, in full green; their glow is dimmer.
        const QRect glyphs = testing::inkBox(shot, text, [](const QColor& c) { return c.green() >= 200; });
        QVERIFY2(!glyphs.isEmpty(), "the brief's text is not drawn");

        struct Place {
            const char* name;
            QRect rect;
        };
        // Just above the header line's glyphs, and just below the button.
        const Place places[] = {
            {"above the text", QRect(glyphs.left(), glyphs.top() - 9, std::min(360, glyphs.width()), 6)},
            {"below the button", QRect(button.left() + button.width() / 4, button.bottom() + 4, button.width() / 2, 6)},
        };
        const MeanColour far = meanColour(shot, QRect(text.left() + 20, button.top() - 60, 200, 20));
        QVERIFY2(far.green < 2, qPrintable(QStringLiteral("the plain background has green %1").arg(far.green)));
        for (const Place& place : places) {
            const MeanColour glow = meanColour(shot, place.rect);
            QVERIFY2(glow.green >= 5 && glow.green > 2 * glow.red && glow.green > 1.5 * glow.blue,
                     qPrintable(QStringLiteral("%1: mean colour %2, %3, %4")
                                    .arg(QLatin1String(place.name))
                                    .arg(glow.red)
                                    .arg(glow.green)
                                    .arg(glow.blue)));
        }
    }

    // The cursor glows with the tight halo alone, not the text's wide one.
    // Caught before the first character, the cursor is all the brief's text
    // there is: green rings it closely, and a little farther out the black
    // is untouched (the wide halo would still tint it there).
    void theBriefsCursorHasTheTightGlowOnly()
    {
        testing::ScreenshotRenderer renderer;
        QVERIFY2(renderer.render(briefScene(false), QStringLiteral("mission-brief-cursor")),
                 qPrintable(renderer.error()));
        auto* typing = qobject_cast<TypewriterReveal*>(renderer.item(QStringLiteral("brief"))->property("typewriter").value<QObject*>());
        QVERIFY(typing);
        // Once the brief has faded in; the cursor then shown, whatever its blink.
        const auto contentOpacity = [&] {
            qreal opacity = 1;
            for (QQuickItem* item = renderer.item(QStringLiteral("briefCursor"))->parentItem(); item;
                 item = item->parentItem())
                opacity *= item->opacity();
            return opacity;
        };
        QUORVANE_TRY_VERIFY(contentOpacity() > 0.999);
        typing->reset();
        if (!typing->cursorVisible())
            typing->toggleCursor();
        QVERIFY(typing->displayedText().isEmpty());
        const QImage shot = grabAgain(renderer, QStringLiteral("mission-brief-cursor"));
        const QRect cursor = renderer.itemRect(QStringLiteral("briefCursor"));
        QVERIFY(!cursor.isEmpty());
        const QRect glyph = renderer.itemRect(QStringLiteral("briefCursorGlyph"));
        const MeanColour block =
            meanColour(shot, QRect(glyph.left() + 3, glyph.top() + glyph.height() / 4, glyph.width() - 6, glyph.height() / 4));
        QVERIFY2(block.green > 200, qPrintable(QStringLiteral("the cursor's green %1").arg(block.green)));

        // Right of the glyph, along its middle half.
        const auto beside = [&](int from, int to) {
            return meanColour(shot, QRect(glyph.right() + from, glyph.top() + glyph.height() / 4, to - from,
                                          glyph.height() / 2));
        };
        const MeanColour near = beside(2, 6);
        const MeanColour far = beside(18, 26);
        QVERIFY2(near.green > 20, qPrintable(QStringLiteral("next to the cursor: green %1").arg(near.green)));
        QVERIFY2(far.green < 2.5, qPrintable(QStringLiteral("farther out: green %1").arg(far.green)));
    }
};

} // namespace quorvane

QTEST_MAIN(quorvane::StoryOverlaysScreenshotTest)
#include "StoryOverlaysScreenshotTest.moc"
