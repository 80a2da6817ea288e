// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menus/LevelSelectionMenus.h"

#include <functional>
#include <gtest/gtest.h>

namespace quorvane {
namespace {

using Event = MainMenu::ViewEvent;
using Flags = LevelSelectionMenus::Flags;

// A walk through the menus: each step, the flags after it and whether the
// owner is told about the menus (a confirmation alone is never reported).
TEST(LevelSelectionMenusTest, everyStepClosesOneMenuBeforeOpeningAnother)
{
    // The return value of run says whether the owner is told. The flags in after stand in the
    // order main menu, language, reset question, exit question.
    struct Step {
        const char* what;
        std::function<bool(LevelSelectionMenus&)> run;
        Flags after;
        bool reported;
    };
    // Reset and exit are reported although they only open a question, because the main menu closes
    // in the same step. Cancelling the question closes no menu and returns false. Switching the
    // music also closes the main menu, so the next step has to open it again.
    const Step steps[] = {
        {"menu button", [](auto& m) { return m.openMainMenu(); }, {true, false, false, false}, true},
        {"language", [](auto& m) { return m.handle(Event::didTapLanguageSettings); }, {false, true, false, false}, true},
        {"a language picked", [](auto& m) { return m.languageChosen(); }, {true, false, false, false}, true},
        {"music switched", [](auto& m) { return m.handle(Event::didTapMusicToggle); }, {false, false, false, false}, true},
        {"menu again", [](auto& m) { return m.openMainMenu(); }, {true, false, false, false}, true},
        {"reset", [](auto& m) { return m.handle(Event::didTapResetProgress); }, {false, false, true, false}, true},
        {"reset cancelled", [](auto& m) { return m.closeResetConfirmation(); }, {false, false, false, false}, false},
        {"menu once more", [](auto& m) { return m.openMainMenu(); }, {true, false, false, false}, true},
        {"exit", [](auto& m) { return m.handle(Event::didTapExit); }, {false, false, false, true}, true},
        {"exit cancelled", [](auto& m) { return m.closeExitConfirmation(); }, {false, false, false, false}, false},
        {"menu and close", [](auto& m) { m.openMainMenu(); return m.handle(Event::didTapCloseMenu); },
         {false, false, false, false}, true},
    };
    // One object goes through the whole table, so each step relies on the flags left by the one
    // before.
    LevelSelectionMenus menus;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // This line performs the step, so it has to come before the flags are read. A failed
        // expectation does not end the loop, and one wrong step can make later ones fail too.
        EXPECT_EQ(step.run(menus), step.reported);
        EXPECT_EQ(menus.flags(), step.after);
        EXPECT_EQ(menus.isMenuOnScreen(), step.after.showMainMenuOverlay || step.after.showLanguageSettings);
    }
}

TEST(LevelSelectionMenusTest, losingTheContinueLevelClosesTheMainMenu)
{
    LevelSelectionMenus menus;
    menus.openMainMenu();
    // While a continue level remains, the menu stays open and there is nothing to report.
    EXPECT_FALSE(menus.continueLevelChanged(true));
    EXPECT_TRUE(menus.flags().showMainMenuOverlay);
    EXPECT_TRUE(menus.continueLevelChanged(false));
    EXPECT_FALSE(menus.flags().showMainMenuOverlay);
    // A second loss finds the menu already closed, so the owner is not told again.
    EXPECT_FALSE(menus.continueLevelChanged(false));
}

} // namespace
} // namespace quorvane
