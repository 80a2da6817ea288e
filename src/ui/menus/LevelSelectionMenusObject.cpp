// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelSelectionMenusObject.h"

namespace quorvane {

// Each invokable wraps one operation of menus_ in a lambda and hands it to run, which carries it
// out and turns its effect into signals. flagsChanged follows from comparing the flags before and
// after, menuVisibilityReported from the operation's own result, so a step that only touches a
// confirmation emits just the first.
template <typename Step>
void LevelSelectionMenusObject::run(Step step)
{
    // Must be a copy: flags() returns a reference to the live flags, which would always equal
    // themselves after the step.
    const LevelSelectionMenus::Flags before = menus_.flags();
    const bool menusChanged = step();
    if (menus_.flags() != before)
        emit flagsChanged();
    if (menusChanged)
        emit menuVisibilityReported(menus_.isMenuOnScreen());
}

void LevelSelectionMenusObject::openMainMenu()
{
    run([this] { return menus_.openMainMenu(); });
}

void LevelSelectionMenusObject::handle(MenuItems::ViewEvent event)
{
    // Converts by number, so both enums must keep the same order.
    run([this, event] { return menus_.handle(MainMenu::ViewEvent(event)); });
}

void LevelSelectionMenusObject::languageChosen()
{
    run([this] { return menus_.languageChosen(); });
}

void LevelSelectionMenusObject::closeResetConfirmation()
{
    run([this] { return menus_.closeResetConfirmation(); });
}

void LevelSelectionMenusObject::closeExitConfirmation()
{
    run([this] { return menus_.closeExitConfirmation(); });
}

void LevelSelectionMenusObject::continueLevelChanged(bool present)
{
    run([this, present] { return menus_.continueLevelChanged(present); });
}

} // namespace quorvane
