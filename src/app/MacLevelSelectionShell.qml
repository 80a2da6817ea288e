// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI
import Quorvane.App

// Level selection in its plainest form: the chapter's levels as buttons
// (locked ones disabled), the two chapter pages, and "Continue" with the
// unfinished level's name. It takes what the navigation hands a level-
// selection screen and reports through the same signals.
Item {
    id: root

    required property RootNavigationAdapter navigation
    required property var texts
    property QtObject musicPlayer: null

    property int selectedChapter: 1
    property var sceneCache
    property var completedLevelIDs: []
    property var seenStoryFragmentIDs: []
    property selectedLevel continueLevel
    // Empty when there is no unfinished level: no Continue button then.
    property string continueLevelName: ""

    signal selectLevel(selectedLevel level)
    signal continueLastSession()
    signal resetAllProgress()
    signal resetStoryFragments()
    signal unlockAllLevels()
    signal overlayVisibilityChanged(bool visible)

    objectName: "levelSelectionShell"

    Component.onCompleted: overlayVisibilityChanged(false)
    Component.onDestruction: overlayVisibilityChanged(false)

    readonly property var chapterTheme: ChapterTheme.theme(selectedChapter)

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: root.chapterTheme.backgroundColors[0] }
            GradientStop {
                position: 1
                color: root.chapterTheme.backgroundColors[root.chapterTheme.backgroundColors.length - 1]
            }
        }
    }

    Row {
        x: 24
        y: 24
        spacing: 12

        Repeater {
            model: [1, 2]
            GlassButtonStyle {
                required property int modelData
                objectName: "chapterButton" + modelData
                variant: root.selectedChapter === modelData ? GlassButtonStyle.Accent : GlassButtonStyle.Standard
                text: root.texts["chapter_" + modelData + "_title"] ?? ("" + modelData)
                onClicked: root.selectedChapter = modelData
            }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 24
        spacing: 12

        GlassButtonStyle {
            objectName: "continueButton"
            visible: root.continueLevelName !== ""
            variant: GlassButtonStyle.Accent
            text: "Continue " + root.continueLevelName
            Accessible.name: "Continue last game"
            Accessible.description: "Opens the most recently saved in-progress level"
            onClicked: root.continueLastSession()
        }
    }

    Grid {
        anchors.centerIn: parent
        columns: 4
        spacing: 16

        Repeater {
            // Read again whenever the solved levels change.
            model: { root.completedLevelIDs; return root.navigation.levelsInChapter(root.selectedChapter) }

            GlassButtonStyle {
                required property var modelData
                objectName: "levelButton-" + modelData.levelID
                width: 200
                height: 72
                enabled: modelData.isUnlocked
                variant: modelData.isCompleted ? GlassButtonStyle.Secondary : GlassButtonStyle.Standard
                text: modelData.order + ". " + (root.texts[modelData.nameKey] ?? modelData.levelID)
                onClicked: root.selectLevel(root.navigation.makeSelectedLevel(modelData.levelID, root.selectedChapter))
            }
        }
    }
}
