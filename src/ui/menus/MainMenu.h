// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/menus/MenuViewItem.h"

#include <string_view>
#include <vector>

namespace quorvane {

// The main menu's buttons and what a press on each reports to its owner.
// The menu itself changes nothing.
struct MainMenu {
    // In order; the case order is the one the owner's table uses.
    enum class ViewEvent { didTapLanguageSettings, didTapMusicToggle, didTapResetProgress, didTapExit, didTapCloseMenu };

    static constexpr L10n titleKey = L10n::menuTitle;

    // Language, music (as it is now), reset, exit and close.
    static std::vector<MenuViewItem> items(bool isMusicEnabled);
    // Any id it does not know closes the menu.
    static ViewEvent event(std::string_view itemID);
};

// The language menu: English and Czech, no close button; choosing a language
// is the way out.
struct LanguageSettingsMenu {
    static constexpr L10n titleKey = L10n::menuLanguageSettings;

    static std::vector<MenuViewItem> items();
    // The language code an item sets; none for an id that is no language.
    static std::optional<std::string> languageCode(std::string_view itemID);
};

} // namespace quorvane
