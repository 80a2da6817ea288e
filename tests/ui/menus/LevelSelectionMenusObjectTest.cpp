// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelSelectionMenusObject.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace quorvane {

using Step = std::function<void(LevelSelectionMenusObject&)>;

// What the owner hears from the menus: every step that opened or closed a
// menu reports whether one is on screen now, and a confirmation alone is no
// menu.
class LevelSelectionMenusObjectTest : public QObject {
    Q_OBJECT

private slots:
    // Each step starts from the state the previous one left, so the order of the table matters.
    // Inserting or moving a step changes what the following ones must expect.
    void aMenuComingOrGoingIsReported()
    {
        using Event = MenuItems::ViewEvent;
        struct Expected {
            const char* what;
            Step step;
            bool mainMenu;
            bool languageMenu;
            bool resetQuestion;
            bool exitQuestion;
            // Arguments of menuVisibilityReported in the order they were emitted during the step.
            // An empty list means the signal must stay silent, which differs from a single false.
            QList<bool> reported;
        };
        // Moving from the main menu to the language menu reports true once, with no false in
        // between. Opening a question reports false because the main menu closes, and answering it
        // reports nothing because no menu was open by then.
        const Expected steps[] = {
            {"menu button", [](auto& m) { m.openMainMenu(); }, true, false, false, false, {true}},
            {"language", [](auto& m) { m.handle(Event::DidTapLanguageSettings); }, false, true, false, false, {true}},
            {"a language picked", [](auto& m) { m.languageChosen(); }, true, false, false, false, {true}},
            {"reset", [](auto& m) { m.handle(Event::DidTapResetProgress); }, false, false, true, false, {false}},
            {"reset answered", [](auto& m) { m.closeResetConfirmation(); }, false, false, false, false, {}},
            {"menu again", [](auto& m) { m.openMainMenu(); }, true, false, false, false, {true}},
            {"the continue level stays", [](auto& m) { m.continueLevelChanged(true); }, true, false, false, false, {}},
            {"exit", [](auto& m) { m.handle(Event::DidTapExit); }, false, false, false, true, {false}},
            {"exit answered", [](auto& m) { m.closeExitConfirmation(); }, false, false, false, false, {}},
            {"menu once more", [](auto& m) { m.openMainMenu(); }, true, false, false, false, {true}},
            {"the continue level goes", [](auto& m) { m.continueLevelChanged(false); }, false, false, false, false,
             {false}},
        };
        // Lives outside the loop so that its flags carry over from step to step.
        LevelSelectionMenusObject menus;
        for (const Expected& expected : steps) {
            // Both spies are created anew before the step runs, so they count only what this step
            // emits.
            QSignalSpy reports(&menus, &LevelSelectionMenusObject::menuVisibilityReported);
            QSignalSpy changes(&menus, &LevelSelectionMenusObject::flagsChanged);
            const bool before[] = {menus.showMainMenuOverlay(), menus.showLanguageSettings(),
                                          menus.showResetProgressConfirmation(), menus.showExitConfirmation()};

            expected.step(menus);

            const QByteArray what = expected.what;
            // QVERIFY2 returns from the slot on failure, so later steps never run on a state that
            // is already wrong.
            QVERIFY2(menus.showMainMenuOverlay() == expected.mainMenu, what);
            QVERIFY2(menus.showLanguageSettings() == expected.languageMenu, what);
            QVERIFY2(menus.showResetProgressConfirmation() == expected.resetQuestion, what);
            QVERIFY2(menus.showExitConfirmation() == expected.exitQuestion, what);
            QVERIFY2(menus.isMenuOnScreen() == (expected.mainMenu || expected.languageMenu), what);
            QList<bool> reported;
            for (const auto& arguments : reports)
                reported << arguments.at(0).toBool();
            QVERIFY2(reported == expected.reported, what);
            // The expected flags can stand in for the actual ones here, because the checks above
            // have just proved them equal. A step may move two flags, as the language step does,
            // yet flagsChanged must come only once. The step where the continue level stays moves
            // none and must emit nothing.
            const bool flagsMoved = before[0] != expected.mainMenu || before[1] != expected.languageMenu
                || before[2] != expected.resetQuestion || before[3] != expected.exitQuestion;
            QVERIFY2(changes.count() == (flagsMoved ? 1 : 0), what);
        }
    }
};

} // namespace quorvane

// Runs the test with a core application only, so it needs no display.
QTEST_GUILESS_MAIN(quorvane::LevelSelectionMenusObjectTest)
#include "LevelSelectionMenusObjectTest.moc"
