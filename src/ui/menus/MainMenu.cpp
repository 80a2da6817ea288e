// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menus/MainMenu.h"

namespace quorvane {

// Builds the buttons of both menus as fixed lists and translates a pressed item's id back into its
// meaning, an event for the main menu or a language code for the language menu. The ids written in
// the lists are the strings the lookups compare with, so an id must be changed in both places.
std::vector<MenuViewItem> MainMenu::items(bool isMusicEnabled)
{
    // Both states keep the id "music", so event() need not know whether music is on; caption, hint
    // and symbol differ.
    const MenuViewItem music = isMusicEnabled
        ? MenuViewItem{L10n::menuMusicOn, L10n::menuMusicOnHint, "music", "speaker.wave.2.fill"}
        : MenuViewItem{L10n::menuMusicOff, L10n::menuMusicOffHint, "music", "speaker.slash.fill"};
    return {
        {L10n::menuLanguageSettings, L10n::menuLanguageSettingsHint, "language", "globe"},
        music,
        {L10n::menuResetSavedProgress, L10n::menuResetSavedProgressHint, "reset", "trash"},
        {L10n::menuExitGame, L10n::menuExitGameHint, "exit", "rectangle.portrait.and.arrow.right"},
        {L10n::menuClose, L10n::menuCloseHint, "close", std::nullopt},
    };
}

MainMenu::ViewEvent MainMenu::event(std::string_view itemID)
{
    if (itemID == "language")
        return ViewEvent::didTapLanguageSettings;
    if (itemID == "music")
        return ViewEvent::didTapMusicToggle;
    if (itemID == "reset")
        return ViewEvent::didTapResetProgress;
    if (itemID == "exit")
        return ViewEvent::didTapExit;
    // The "close" item also arrives here, as its id is not compared above.
    return ViewEvent::didTapCloseMenu;
}

std::vector<MenuViewItem> LanguageSettingsMenu::items()
{
    return {
        {L10n::languageNameEn, L10n::languageNameEnHint, "en", std::nullopt},
        {L10n::languageNameCs, L10n::languageNameCsHint, "cs", std::nullopt},
    };
}

std::optional<std::string> LanguageSettingsMenu::languageCode(std::string_view itemID)
{
    // The item ids double as the language codes, so a new language needs its id both here and in
    // items().
    if (itemID == "en" || itemID == "cs")
        return std::string(itemID);
    return std::nullopt;
}

} // namespace quorvane
