// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// The main menu: language, music (as it is now), reset of saved progress,
// exit and close. It reports what was pressed and changes nothing itself;
// Escape is its close.
MenuView {
    id: root

    // The music player; its isMusicEnabled decides the music button.
    property QtObject musicPlayer: null

    signal viewEvent(int event)

    titleKey: "menu_title"
    options: MenuItems.mainMenuItems(root.musicPlayer ? root.musicPlayer.isMusicEnabled : true)
    onChosen: (item) => root.viewEvent(MenuItems.mainMenuEvent(item.id))
    onEscaped: root.viewEvent(MenuItems.DidTapCloseMenu)
}
