// SPDX-License-Identifier: GPL-3.0-or-later
#include "MenuItems.h"

#include "StoryText.h"
#include "ui/menus/MainMenu.h"

namespace quorvane {

// Passes the menus' items and answers to QML, turning standard strings, optionals and enums into
// Qt types. Both item lists go through toList, while mainMenuEvent casts one enum to the other by
// number. That cast is right only while the cases stand in the same order in both enums, including
// those between the two compared here.
static_assert(int(MenuItems::ViewEvent::DidTapCloseMenu) == int(MainMenu::ViewEvent::didTapCloseMenu)
              && int(MenuItems::ViewEvent::DidTapLanguageSettings) == int(MainMenu::ViewEvent::didTapLanguageSettings),
              "the events for QML follow the main menu's own order");

namespace {

// Every map gets all four keys; an item without a symbol, such as "close", carries an empty icon
// string.
QVariantList toList(const std::vector<MenuViewItem>& items)
{
    QVariantList list;
    for (const MenuViewItem& item : items)
        list.append(QVariantMap{
            {QStringLiteral("id"), QString::fromStdString(item.id)},
            {QStringLiteral("titleKey"), keyText(item.titleKey)},
            {QStringLiteral("hintKey"), keyText(item.hintKey)},
            {QStringLiteral("icon"), QString::fromStdString(item.icon.value_or(std::string()))},
        });
    return list;
}

} // namespace

QVariantList MenuItems::mainMenuItems(bool isMusicEnabled) const
{
    return toList(MainMenu::items(isMusicEnabled));
}

MenuItems::ViewEvent MenuItems::mainMenuEvent(const QString& itemID) const
{
    return ViewEvent(MainMenu::event(itemID.toStdString()));
}

QVariantList MenuItems::languageMenuItems() const
{
    return toList(LanguageSettingsMenu::items());
}

QString MenuItems::languageCode(const QString& itemID) const
{
    // QML gets an empty string where the lookup finds no language.
    return QString::fromStdString(LanguageSettingsMenu::languageCode(itemID.toStdString()).value_or(std::string()));
}

} // namespace quorvane
