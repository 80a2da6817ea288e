// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/style/Spring.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// The buttons of the main and language menus for QML, each a map of id,
// titleKey, hintKey (key strings) and icon (a symbol name, empty for none),
// and what a press on each means.
class MenuItems : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // How a menu comes and goes: critically damped, half a second.
    Q_PROPERTY(quorvane::Spring appearanceSpring READ appearanceSpring CONSTANT)

public:
    // What a press in the main menu reports to its owner.
    enum class ViewEvent { DidTapLanguageSettings, DidTapMusicToggle, DidTapResetProgress, DidTapExit, DidTapCloseMenu };
    Q_ENUM(ViewEvent)

    using QObject::QObject;

    Spring appearanceSpring() const { return Spring(); }

    Q_INVOKABLE QVariantList mainMenuItems(bool isMusicEnabled) const;
    Q_INVOKABLE quorvane::MenuItems::ViewEvent mainMenuEvent(const QString& itemID) const;
    Q_INVOKABLE QVariantList languageMenuItems() const;
    // "en" or "cs"; empty for an item that sets no language.
    Q_INVOKABLE QString languageCode(const QString& itemID) const;
};

} // namespace quorvane
