// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Quorvane.UI
import Quorvane.Testing

Item {
    width: 400
    height: 300

    Rectangle {
        id: pulsed

        property int landings: 0
        property real peak: 1

        width: 40
        height: 40
        transform: PulseModifier {
            id: pulse

            target: pulsed
            trigger: pulsed.landings
            targetScale: 1.2
            onScaleChanged: pulsed.peak = Math.max(pulsed.peak, scale)
        }
    }

    Rectangle {
        id: shaken

        property bool wrong: false
        property real amplitude: 8
        property real widest: 0

        x: 100
        width: 40
        height: 40
        transform: ShakeModifier {
            id: shake

            shaking: shaken.wrong
            amplitude: shaken.amplitude
            cycleCount: 3
            onXChanged: shaken.widest = Math.max(shaken.widest, Math.abs(x))
        }
    }

    Rectangle {
        id: flashed

        property int hits: 0

        y: 100
        width: 60
        height: 60

        MouseArea {
            id: underneath

            anchors.fill: parent
        }

        FlashOverlayModifier {
            id: flash

            trigger: flashed.hits
            color: "white"
        }
    }

    Rectangle {
        y: 200
        width: 60
        height: 60

        FlashOverlayModifier {
            id: untouchedFlash

            trigger: 0
            color: "white"
        }
    }

    SignalSpy {
        id: clicksUnderneath

        target: underneath
        signalName: "clicked"
    }

    TestCase {
        name: "AnimationModifiers"
        when: windowShown

        function test_pulseGrowsToItsTargetAndSettlesBack() {
            pulsed.peak = 1
            pulsed.landings = 1
            tryVerify(function () { return pulsed.peak >= 1.2 - 1e-9 }, TestWait.milliseconds)
            tryVerify(function () { return !pulse.running }, TestWait.milliseconds)
            fuzzyCompare(pulse.scale, 1, 1e-9)
        }

        function test_pulseIgnoresACounterBackAtZero() {
            pulsed.landings = 5
            tryVerify(function () { return !pulse.running }, TestWait.milliseconds)
            pulsed.landings = 0
            wait(0)
            verify(!pulse.running)
            fuzzyCompare(pulse.scale, 1, 1e-9)
        }

        function test_shakeSweepsSidewaysAndComesToRest() {
            compare(shake.duration, 450)
            shaken.wrong = true
            tryVerify(function () { return shaken.widest > 0 }, TestWait.milliseconds)
            tryVerify(function () { return !shake.running }, TestWait.milliseconds)
            fuzzyCompare(shake.x, 0, 1e-9)
            compare(shake.y, 0)
            verify(shaken.widest <= 8)
        }

        function test_shakeDoesNotRepeatWhileShakingStaysTrue() {
            shaken.wrong = false
            shaken.wrong = true
            wait(0)
            tryVerify(function () { return !shake.running }, TestWait.milliseconds)
            const shakes = shake.progress
            shaken.amplitude = 12
            wait(0)
            verify(!shake.running)
            compare(shake.progress, shakes)
        }

        function init() {
            tryVerify(function () { return !pulse.running && !shake.running && !flash.visible }, TestWait.milliseconds)
            clicksUnderneath.clear()
        }

        function test_flashIsHiddenUntilItsFirstTrigger() {
            compare(untouchedFlash.opacity, 0)
            verify(!untouchedFlash.visible)
        }

        function test_flashFadesFromThreeTenths() {
            flashed.hits += 1
            tryVerify(function () { return flash.visible }, TestWait.milliseconds)
            verify(flash.opacity <= 0.3)
            tryCompare(flash, "opacity", 0, TestWait.milliseconds)
        }

        function test_clicksPassThroughTheFlash() {
            flashed.hits += 1
            tryVerify(function () { return flash.visible }, TestWait.milliseconds)
            mouseClick(flashed)
            compare(clicksUnderneath.count, 1)
        }
    }
}
