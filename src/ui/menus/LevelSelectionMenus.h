// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/menus/MainMenu.h"

namespace quorvane {

// Which menu or confirmation the level-selection screen shows. At most one
// menu is on screen: every step closes one before it opens another. Each
// operation returns whether a menu appeared or went (the confirmations are
// not menus), which is when the owner is told whether a menu is on screen.
class LevelSelectionMenus {
public:
    struct Flags {
        bool showMainMenuOverlay = false;
        bool showLanguageSettings = false;
        bool showResetProgressConfirmation = false;
        bool showExitConfirmation = false;

        friend bool operator==(const Flags&, const Flags&) = default;
    };

    const Flags& flags() const noexcept { return flags_; }
    bool isMenuOnScreen() const noexcept { return flags_.showMainMenuOverlay || flags_.showLanguageSettings; }

    // The menu button.
    bool openMainMenu();
    // A press in the main menu. The music switch itself is the owner's.
    bool handle(MainMenu::ViewEvent event);
    // A language was picked: back to the main menu, now in that language.
    bool languageChosen();
    // Either button of a confirmation, or its dismissal.
    bool closeResetConfirmation();
    bool closeExitConfirmation();
    // The level offered to continue changed; without one the main menu closes.
    bool continueLevelChanged(bool present);

private:
    bool apply(const Flags& next);

    Flags flags_;
};

} // namespace quorvane
