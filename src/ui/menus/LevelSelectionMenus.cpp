// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menus/LevelSelectionMenus.h"

namespace quorvane {

// Each operation copies the current flags, edits the copy and passes it to apply, which stores it
// and returns whether either menu flag differs from before. The confirmation flags are stored the
// same way but do not count towards the result, so closing a confirmation returns false. Nothing
// is announced from here; the caller acts on the returned value.
bool LevelSelectionMenus::apply(const Flags& next)
{
    // Compared before flags_ is overwritten; afterwards both sides would be equal and no change
    // would be seen.
    const bool menusChanged = next.showMainMenuOverlay != flags_.showMainMenuOverlay
        || next.showLanguageSettings != flags_.showLanguageSettings;
    flags_ = next;
    return menusChanged;
}

bool LevelSelectionMenus::openMainMenu()
{
    Flags next = flags_;
    next.showMainMenuOverlay = true;
    return apply(next);
}

bool LevelSelectionMenus::handle(MainMenu::ViewEvent event)
{
    Flags next = flags_;
    // A press on any item closes the main menu. For the language item, one flag falls and another
    // rises in a single apply, which returns true once.
    next.showMainMenuOverlay = false;
    switch (event) {
    case MainMenu::ViewEvent::didTapLanguageSettings:
        next.showLanguageSettings = true;
        break;
    case MainMenu::ViewEvent::didTapResetProgress:
        next.showResetProgressConfirmation = true;
        break;
    case MainMenu::ViewEvent::didTapExit:
        next.showExitConfirmation = true;
        break;
    case MainMenu::ViewEvent::didTapMusicToggle:
    case MainMenu::ViewEvent::didTapCloseMenu:
        break;
    }
    return apply(next);
}

bool LevelSelectionMenus::languageChosen()
{
    Flags next = flags_;
    next.showLanguageSettings = false;
    next.showMainMenuOverlay = true;
    return apply(next);
}

bool LevelSelectionMenus::closeResetConfirmation()
{
    Flags next = flags_;
    next.showResetProgressConfirmation = false;
    return apply(next);
}

bool LevelSelectionMenus::closeExitConfirmation()
{
    Flags next = flags_;
    next.showExitConfirmation = false;
    return apply(next);
}

bool LevelSelectionMenus::continueLevelChanged(bool present)
{
    // A level that is present leaves an open menu open.
    if (present)
        return false;
    Flags next = flags_;
    next.showMainMenuOverlay = false;
    return apply(next);
}

} // namespace quorvane
