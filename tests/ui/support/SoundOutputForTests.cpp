// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundOutputForTests.h"

#include "WaitBound.h"
#include "ui/feedback/AudioOutputGate.h"

#include <QObject>

namespace quorvane::testing {

// Sets the gate's time limit and lets it play without a device before asking, then spins the event
// loop until the answer; no answer in time gives false.
bool openSoundOutputForTests()
{
    AudioOutputGate& gate = AudioOutputGate::instance();
    gate.setAnswerBound(waitMilliseconds());
    gate.setPlaysWithoutDevice(true);
    QObject context;
    bool answered = false;
    gate.ask(&context, [&answered](bool) { answered = true; });
    return waitFor([&] { return answered; }, "the sound output's check") && gate.isOpen();
}

} // namespace quorvane::testing
