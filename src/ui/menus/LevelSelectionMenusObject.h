// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MenuItems.h"
#include "ui/menus/LevelSelectionMenus.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// Which menu or confirmation the level-selection screen shows, for QML.
// menuVisibilityReported carries whether a menu is on screen after every
// step that opened or closed one.
class LevelSelectionMenusObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(LevelSelectionMenus)
    Q_PROPERTY(bool showMainMenuOverlay READ showMainMenuOverlay NOTIFY flagsChanged)
    Q_PROPERTY(bool showLanguageSettings READ showLanguageSettings NOTIFY flagsChanged)
    Q_PROPERTY(bool showResetProgressConfirmation READ showResetProgressConfirmation NOTIFY flagsChanged)
    Q_PROPERTY(bool showExitConfirmation READ showExitConfirmation NOTIFY flagsChanged)
    Q_PROPERTY(bool isMenuOnScreen READ isMenuOnScreen NOTIFY flagsChanged)

public:
    using QObject::QObject;

    // The getters read menus_ directly and nothing is cached, so a QML binding that reads again on
    // flagsChanged gets the state after the step.
    bool showMainMenuOverlay() const { return menus_.flags().showMainMenuOverlay; }
    bool showLanguageSettings() const { return menus_.flags().showLanguageSettings; }
    bool showResetProgressConfirmation() const { return menus_.flags().showResetProgressConfirmation; }
    bool showExitConfirmation() const { return menus_.flags().showExitConfirmation; }
    // Computed from the two menu flags, so it can share flagsChanged; that signal also comes when
    // only a confirmation changed and this value did not.
    bool isMenuOnScreen() const { return menus_.isMenuOnScreen(); }

    Q_INVOKABLE void openMainMenu();
    Q_INVOKABLE void handle(quorvane::MenuItems::ViewEvent event);
    Q_INVOKABLE void languageChosen();
    Q_INVOKABLE void closeResetConfirmation();
    Q_INVOKABLE void closeExitConfirmation();
    Q_INVOKABLE void continueLevelChanged(bool present);

signals:
    // Emitted at most once per step, however many flags moved: the language press changes two
    // flags and emits it once.
    void flagsChanged();
    // Follows flagsChanged, and may repeat a value: going from the main menu to the language menu
    // reports true although true was reported when the main menu opened.
    void menuVisibilityReported(bool visible);

private:
    // Defined in the .cpp file, where its callers are. The step must return whether a menu
    // appeared or went.
    template <typename Step>
    void run(Step step);

    LevelSelectionMenus menus_;
};

} // namespace quorvane
