// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/game/GameScreenAdapter.h"

#include "bridge/BridgeTestSupport.h"
#include "game/levels/GameLevel.h"
#include "game/solutions/LevelSolutionCatalog.h"
#include "localization/L10n.h"
#include "plugins/PluginRegistry.h"
#include "support/ScreenshotRenderer.h"
#include "ui/bridge/QtScheduler.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml>

namespace quorvane {
namespace {

// The screen's texts in English, by key string, as the localizer hands them over.
QByteArray englishTexts()
{
    const char* keys[] = {"chapter_1_title", "game_compare_panel_title", "game_compare_panel_subtitle",
                          "game_compare_panel_gizmo", "game_compare_panel_result", "game_compare_panel_reference",
                          "game_compare_panel_label_matched", "game_compare_panel_label_not_matched",
                          "common_next_level", "common_back_to_levels", "common_back_to_levels_hint",
                          "common_replay", "common_replay_hint", "common_continue"};
    QByteArray map = "({";
    for (const char* key : keys)
        map += QByteArray(key) + ": \"" + QByteArray::fromStdString(localizedString(key, "en")) + "\", ";
    return map + "})";
}

// The mean lightness of a rectangle of the picture.
double meanLightness(const QImage& image, const QRect& rect)
{
    double total = 0;
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); y += 4)
        for (int x = rect.left(); x <= rect.right(); x += 4) {
            total += image.pixelColor(x, y).lightnessF();
            ++count;
        }
    return count ? total / count : 0;
}

// How many sampled pixels of the rectangle are strongly coloured.
int saturatedPixels(const QImage& image, const QRect& rect)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += image.pixelColor(x, y).hsvSaturationF() > 0.5 && image.pixelColor(x, y).valueF() > 0.4;
    return count;
}

class GameScreenWindowTest : public QObject {
    Q_OBJECT

private slots:
    // ch1-l01 on the screen in a real window; its reference solution built
    // through the session solves it, the Result picture takes the solved
    // picture, and the completion overlay (the level's story) covers the screen.
    void solvingTheFirstLevelOpensTheCompletionOverlay()
    {
        testing::QuietDiagnostics quiet;
        QtScheduler scheduler;
        SceneViewModel session(scheduler);
        session.controller().setBlockDefinitions(testing::builtInDefinitions());
        PluginRegistry registry;
        registry.registerBlockPlugin(std::make_unique<DefaultBlocks>());
        session.controller().setPaletteConfiguration(PaletteConfiguration{registry.paletteSections()});
        session.setCurrentLevelIs3D(false);
        session.captureSessionBaseline();
        SessionAdapter sessionAdapter(session);
        int completions = 0;
        GameScreenAdapter screen(sessionAdapter, scheduler, nullptr, nullptr,
                                 {{}, [&] { ++completions; }, {}, {}, {}, {}});
        const GameLevel level = *GameLevel::lookup("ch1-l01");
        screen.setLevel({level.chapter, level.order, level.id, "First Light", level.targetGrid, level.is3D}, false);
        qmlRegisterSingletonInstance("Quorvane.Test", 1, 0, "TestScreen", &screen);

        testing::ScreenshotRenderer renderer;
        const QByteArray qml = "import QtQuick\nimport Quorvane.UI\nimport Quorvane.Test\n"
                               "Item { width: 1400; height: 900\n"
                               "  DesktopLayoutView { anchors.fill: parent; screen: TestScreen; reduceMotion: true; showAxisGizmo: false\n"
                               "    texts: " + englishTexts() + " } }\n";
        QVERIFY2(renderer.render(qml, "game-screen-playing"), qPrintable(renderer.error()));
        const QImage playing = renderer.image();
        QVERIFY(screen.isGameplayUIVisible());
        QVERIFY(!screen.isCompletionOverlayPresented());

        // Before solving only the Reference shows the level's colours.
        const QRect result = renderer.itemRect("resultPicture");
        const QRect reference = renderer.itemRect("referencePicture");
        QVERIFY(!result.isEmpty() && !reference.isEmpty());
        QVERIFY2(saturatedPixels(playing, reference) > 30, "the reference picture shows no colours");
        QVERIFY2(saturatedPixels(playing, result) < saturatedPixels(playing, reference) / 4,
                 "the empty workspace's picture already shows colours");

        const auto solution = session.buildReferenceWorkspace(*LevelSolutionCatalog::solutionBlueprint("ch1-l01"));
        QVERIFY(solution);
        session.recordUndoCheckpoint();
        session.controller().setWorkspace(*solution);

        QTRY_VERIFY_WITH_TIMEOUT(screen.isCompletionOverlayPresented(), 20000);
        QCOMPARE(completions, 1);
        QVERIFY(screen.resultPicture() == screen.referencePicture());
        QTRY_VERIFY(renderer.item("completionOverlay")->childItems().size() > 0);
        // Let the overlay draw and settle.
        QTest::qWait(1500);
        const QImage completed = renderer.window()->grabWindow();
        QVERIFY(completed.save(QDir::current().filePath("screenshots/game-screen-completed.png")));

        // The header's back button and title plate no longer show through.
        const QRect corner(0, 0, 200, 60);
        QVERIFY2(meanLightness(completed, corner) < meanLightness(playing, corner) * 0.8,
                 "the header still shows through the overlay");
        // Nor does the Reference picture's cube.
        QVERIFY2(saturatedPixels(completed, reference) < saturatedPixels(playing, reference) / 4,
                 "the compare panel still shows through the overlay");
    }
};

} // namespace
} // namespace quorvane

QTEST_MAIN(quorvane::GameScreenWindowTest)
#include "GameScreenWindowTest.moc"
