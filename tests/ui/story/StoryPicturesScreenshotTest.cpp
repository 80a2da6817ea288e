// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ScreenshotRenderer.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>

namespace quorvane {

// The game's pictures where the player meets them, in a real window: a
// tutorial page's pictures, the title screen's cover and wordmark (the reward
// screen's illustrations are checked with its backdrop). The screenshots stay under screenshots/ for a person
// to look at.
class StoryPicturesScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    // A failure here makes QtTest skip the test functions, so a run without a display ends with
    // one clear message. An empty DISPLAY counts as a missing one.
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
    }

    // Pages count from 1, and the pictures are listed in the order in which the item tree is
    // searched below.
    void tutorialPageShowsItsPicture_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("pictures");
        QTest::newRow("page 2, the grid") << 2 << QStringList{QStringLiteral("tutorial/ch1_lvl1_p2_img1")};
        QTest::newRow("page 3, the blocks") << 3
                                            << QStringList{QStringLiteral("tutorial/tut_block_color"),
                                                           QStringLiteral("tutorial/tut_block_equals"),
                                                           QStringLiteral("tutorial/tut_block_variables"),
                                                           QStringLiteral("tutorial/tut_block_number"),
                                                           QStringLiteral("tutorial/tut_block_add")};
    }

    // A picture the game lacks would show its name on a grey placeholder.
    void tutorialPageShowsItsPicture()
    {
        QFETCH(int, page);
        QFETCH(QStringList, pictures);
        // The scene opens on page 1 and turns page - 1 times once it is complete: for page 3 the
        // loop runs with turn 1 and 2. As arg() fills in the page number, the texts must not
        // contain a percent sign followed by a digit.
        const QByteArray scene = QStringLiteral(R"(
import QtQuick
import Quorvane.UI
Item {
    width: 1000
    height: 900
    TutorialOverlayView {
        id: tutorial
        anchors.fill: parent
        levelID: "ch1-l01"
        reduceMotion: true
        texts: ({ tutorial_title: "TUTORIAL", tutorial_navigation_back: "Back", tutorial_navigation_next: "Next",
                  tutorial_navigation_start: "Start",
                  tutorial_ch1_l01_p2: "The workspace is a 16 × 16 grid. X runs from left to right, Y from bottom to top.",
                  tutorial_ch1_l01_p3_intro: "The blocks of this level:",
                  tutorial_ch1_l01_p3_color: "Color", tutorial_ch1_l01_p3_equals: "Equals",
                  tutorial_ch1_l01_p3_variables: "X and Y", tutorial_ch1_l01_p3_number: "Number",
                  tutorial_ch1_l01_p3_and: "AND" })
        Component.onCompleted: { for (let turn = 1; turn < %1; ++turn) tutorial.reveal.goToNextPage() }
    }
}
)").arg(page).toUtf8();
        testing::ScreenshotRenderer renderer;
        QVERIFY2(renderer.render(scene, QStringLiteral("tutorial-ch1-l01-page-%1").arg(page)), qPrintable(renderer.error()));
        qInfo().noquote() << "screenshot:" << renderer.pngPath();
        QList<QQuickItem*> shown;
        // A std::function, because a lambda held in an auto variable cannot call itself by name.
        std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
            // Visits a parent before its children and siblings in the order of childItems(), which
            // fixes the order of the names compared at the end.
            for (QQuickItem* child : item->childItems()) {
                // property() returns an invalid value for a property the item does not have, so
                // image blocks are recognised without knowing their C++ type.
                if (child->property("drawnFraction").isValid()) // a TutorialImageBlock
                    shown.append(child);
                collect(child);
            }
        };
        collect(renderer.window()->contentItem());
        QStringList names;
        for (QQuickItem* image : shown) {
            // The name comes from the block handed to the item, so it tells what the page asked
            // for; whether that picture was found is told by the placeholder.
            const QString name = image->property("block").toMap().value(QStringLiteral("name")).toString();
            names << name;
            QQuickItem* placeholder = testing::findItem(*image, QStringLiteral("placeholder"));
            QVERIFY(placeholder);
            QVERIFY2(!placeholder->isVisible(), qPrintable(QStringLiteral("no picture for %1").arg(name)));
        }
        // Checks number and order as well. Without it, a page that shows no image block at all
        // would pass, since the loop above would have nothing to test.
        QCOMPARE(names, pictures);
    }

    // The title screen's pictures as it lays them out: the cover filling the
    // window under a gradient to black, the wordmark near the top.
    void titleScreenPictures()
    {
        // The layout is written out here with plain Image items and fixed qrc paths, without
        // Quorvane.UI or pictureSource(). A change to the title screen's layout or to these file
        // names has to be made here too.
        const QByteArray scene = R"(
import QtQuick
Item {
    width: 1280
    height: 800
    Image {
        objectName: "cover"
        anchors.fill: parent
        source: "qrc:/cover.png"
        fillMode: Image.PreserveAspectCrop
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.3; color: Qt.rgba(0, 0, 0, 0) }
            GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 1) }
        }
    }
    Image {
        objectName: "title"
        x: 40
        y: 40
        width: parent.width - 80
        height: 200
        source: "qrc:/project_title.png"
        fillMode: Image.PreserveAspectFit
    }
}
)";
        testing::ScreenshotRenderer renderer;
        QVERIFY2(renderer.render(scene, QStringLiteral("title-screen-pictures")), qPrintable(renderer.error()));
        qInfo().noquote() << "screenshot:" << renderer.pngPath();
        for (const char* name : {"cover", "title"}) {
            QQuickItem* image = renderer.item(QString::fromLatin1(name));
            QVERIFY(image);
            // Read as a number because the enum belongs to QML; a source that cannot be loaded
            // gives 3, Image.Error.
            QCOMPARE(image->property("status").toInt(), 1); // Image.Ready
        }
        // The wordmark stands out from the quiet top of the cover.
        const QRect title = renderer.itemRect(QStringLiteral("title"));
        // The item measures 1200 x 200 in the scene, so more than 2000 light pixels is under one
        // percent of its area. The count covers the whole item, including margins where the fitted
        // wordmark leaves the cover visible.
        int light = 0;
        // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=.
        for (int y = title.top(); y <= title.bottom(); ++y)
            for (int x = title.left(); x <= title.right(); ++x)
                light += renderer.image().pixelColor(x, y).lightness() > 200 ? 1 : 0;
        QVERIFY2(light > 2000, qPrintable(QStringLiteral("only %1 light pixels in the wordmark").arg(light)));
    }
};

} // namespace quorvane

// The scenes are drawn in a window, which needs the GUI application that QTEST_MAIN creates.
QTEST_MAIN(quorvane::StoryPicturesScreenshotTest)
#include "StoryPicturesScreenshotTest.moc"
