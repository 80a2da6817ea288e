// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// The language menu: English and Czech. Choosing one sets the language (every
// text on screen follows at once), then reports that the menu is done, even
// when that language was already set. There is no close button: Escape
// reports it done with the language as it was.
MenuView {
    id: root

    // The language store; its preferredLanguageCode is set here.
    property QtObject appLocaleStore: null

    signal done

    titleKey: "menu_language_settings"
    options: MenuItems.languageMenuItems()
    onChosen: (item) => {
        const code = MenuItems.languageCode(item.id)
        if (code !== "" && root.appLocaleStore)
            root.appLocaleStore.preferredLanguageCode = code
        root.done()
    }
    onEscaped: root.done()
}
