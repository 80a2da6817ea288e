// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import Quorvane.UI

// The compare panel: the player's Result picture beside the level's
// Reference, the axis-gizmo switch for both, and whether they match. The
// Result picture reports each transition it starts to the screen, which
// opens the completion overlay once the solving picture has settled.
Column {
    id: root

    required property GameScreenAdapter screen
    // The localizer's texts by key string.
    required property var texts
    required property color accentColor
    property bool reduceMotion: false
    // The gizmo shown or not, as the owner says; a flip of the switch is
    // reported for the owner to write back.
    property bool showAxisGizmo: true
    signal axisGizmoSwitched(bool shown)
    // Out of sight (the level screen hidden and kept for a later level),
    // the pictures stand still.
    property bool inSight: true
    // The pictures take what the other rows leave of the panel's height, up
    // to 300 each, so that the match status stays in sight in a small window.
    // Without a height of its own the column is as tall as its content.
    readonly property real pictureHeight: {
        if (root.height <= 0)
            return 300
        const rows = header.height + divider.height + gizmoToggle.height + matchStatus.height
                     + resultCard.titleHeight + referenceCard.titleHeight + 5 * spacing
        return Math.max(80, Math.min(300, Math.floor((root.height - rows) / 2)))
    }
    spacing: 10

    // The Result card, title and picture, in window coordinates: where the
    // solved picture lies when the level's story starts from it.
    function resultCardFrame() {
        return resultCard.mapToItem(null, 0, 0, resultCard.width, resultCard.height)
    }

    PanelHeader {
        id: header

        title: root.texts.game_compare_panel_title ?? ""
        subtitle: root.texts.game_compare_panel_subtitle ?? ""
        icon: "rectangle.split.2x1"
    }

    // The accent divider, with a faint glow of its colour.
    RectangleGlow {
        id: divider

        objectName: "accentDivider"
        x: 16
        width: root.width - 32
        height: 1
        color: root.accentColor
        glows: [{ radius: 3, opacity: 0.4 }]

        Rectangle {
            anchors.fill: parent
            color: root.accentColor
        }
    }

    GlassToggleStyle {
        id: gizmoToggle

        objectName: "gizmoToggle"
        x: 16
        text: root.texts.game_compare_panel_gizmo ?? ""
        // Followed whatever the switch's own flips wrote: the owner may set
        // the gizmo back (a new visit of the kept level screen).
        Binding on checked { value: root.showAxisGizmo }
        onToggled: root.axisGizmoSwitched(checked)
    }

    ComparePictureCard {
        id: resultCard

        objectName: "resultCard"
        width: root.width
        pictureHeight: root.pictureHeight
        title: root.texts.game_compare_panel_result ?? ""

        // A new level, or a new visit of the same one, starts the picture,
        // and the camera aimed at it, afresh: its grid may have another
        // shape, and its content versions count from 0 again.
        DDDCubeView {
            objectName: "resultPicture"
            anchors.fill: parent
            cornerRadius: resultCard.cornerRadius
            colors: root.screen.resultPicture
            sceneKey: [root.screen, root.screen.levelID]
            inSight: root.inSight
            showAxisGizmo: root.showAxisGizmo
            bounceCoordinates: root.screen.resultBounceCoordinates
            enableIdleWhenEmpty: !root.reduceMotion
            contentVersion: root.screen.resultContentVersion
            reduceMotion: root.reduceMotion
            onContentTransitionScheduled: (version, seconds) => root.screen.scheduleCompletion(version, seconds)
        }
    }

    ComparePictureCard {
        id: referenceCard

        objectName: "referenceCard"
        width: root.width
        pictureHeight: root.pictureHeight
        title: root.texts.game_compare_panel_reference ?? ""

        DDDCubeView {
            objectName: "referencePicture"
            anchors.fill: parent
            cornerRadius: referenceCard.cornerRadius
            colors: root.screen.referencePicture
            sceneKey: [root.screen, root.screen.levelID]
            inSight: root.inSight
            showAxisGizmo: root.showAxisGizmo
            reduceMotion: root.reduceMotion
        }
    }

    Rectangle {
        id: matchStatus

        objectName: "matchStatus"
        width: root.width
        height: statusRow.implicitHeight + 16
        radius: 12
        color: Qt.alpha(ThemeColor.backgroundSecondary, 0.5)

        Row {
            id: statusRow

            readonly property color tint: root.screen.hasLogicalCompletion ? "#34C759" : ThemeColor.secondaryText

            x: 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            SymbolIcon {
                id: statusIcon

                anchors.verticalCenter: parent.verticalCenter
                symbol: root.screen.hasLogicalCompletion ? "checkmark.seal.fill" : "target"
                color: statusRow.tint
            }
            Text {
                objectName: "matchStatusText"
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                // The rest of the row, 10 in from its right edge; a longer
                // text (Czech) wraps onto a second line.
                width: matchStatus.width - 20 - statusIcon.width - statusRow.spacing
                wrapMode: Text.Wrap
                text: (root.screen.hasLogicalCompletion ? root.texts.game_compare_panel_label_matched
                                                        : root.texts.game_compare_panel_label_not_matched) ?? ""
                font.pixelSize: TextStyles.caption
                font.weight: Font.DemiBold
                color: statusRow.tint
            }
        }
    }
}
