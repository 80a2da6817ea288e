// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI
import Quorvane.App

// The window's one modal layer, above every screen, panel, picker, menu and
// overlay: the leave question (the level screen's own view, put here), the
// list of what closing would lose, and the notice about the saved progress.
// One at a time, so that a player and a screen reader meet only the one on
// top and nothing of another can be clicked: what closing would lose comes
// first, then the leave question; the notice waits for both. Each takes the
// keyboard as it comes.
Item {
    id: root

    required property RootNavigationAdapter navigation
    // The localizer's texts by key string.
    required property var texts

    readonly property bool tellsLoss: navigation.unsavedAtClose.length > 0
    readonly property bool asksLeaving: navigation.gameScreen !== null
                                        && navigation.gameScreen.isBackConfirmationPresented && !tellsLoss
    readonly property bool tellsProgress: navigation.hasProgressNotice && !asksLeaving && !tellsLoss
    readonly property bool isShowing: tellsLoss || asksLeaving || tellsProgress
    // Where the level screen shows its leave question.
    readonly property Item questionHost: questionHost

    objectName: "windowModalLayer"

    Item {
        id: questionHost

        objectName: "leaveQuestionHost"
        anchors.fill: parent
        visible: root.asksLeaving
    }

    RetiringLoader {
        objectName: "progressNotice"
        anchors.fill: parent
        shown: root.tellsProgress
        onLoaded: item.takeKeyboard()
        sourceComponent: ProgressNotice {
            texts: root.texts
            keptAsideFiles: root.navigation.keptAsideFiles
            untouchedFiles: root.navigation.untouchedFiles
            hardLinkedFiles: root.navigation.hardLinkedFiles
            furtherNotices: root.navigation.furtherNotices
            saveNoticeKey: root.navigation.saveNoticeKey
            saveNoticeArgument: root.navigation.saveNoticeArgument
            onDismissed: root.navigation.dismissProgressNotice()
        }
    }

    // Closing with progress that could not be saved even at the last try:
    // what would be lost, before the window goes.
    Loader {
        objectName: "unsavedAtCloseLoader"
        anchors.fill: parent
        active: root.tellsLoss
        onLoaded: item.takeKeyboard()
        sourceComponent: ConfirmationDialog {
            objectName: "unsavedAtClose"
            title: root.texts.closing_unsaved_title ?? ""
            message: [root.texts.closing_unsaved_message ?? ""].concat(
                         Array.from(root.navigation.unsavedAtClose, key => "• " + (root.texts[key] ?? ""))).join("\n")
            confirmText: root.texts.closing_unsaved_close ?? ""
            cancelText: root.texts.closing_unsaved_stay ?? ""
            onConfirmed: root.navigation.closeLosingUnsaved()
            onCancelled: root.navigation.keepPlaying()
        }
    }
}
