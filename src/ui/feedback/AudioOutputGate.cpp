// SPDX-License-Identifier: GPL-3.0-or-later
#include "AudioOutputGate.h"

#include "GStreamerOutputCheck.h"

#include <QtDebug>

#include <mutex>
#include <thread>

namespace quorvane {

// What a check's thread shares with its gate: the gate may be gone by the
// time a late check answers.
struct AudioOutputGate::Run {
    // Guards gate between the check's thread and the gate's destructor.
    std::mutex mutex;
    AudioOutputGate* gate = nullptr;
};

AudioOutputGate::AudioOutputGate(std::shared_ptr<AudioOutputCheck> check, QObject* parent)
    : QObject(parent)
    , check_(std::move(check))
{
    answerBound_.setSingleShot(true);
    connect(&answerBound_, &QTimer::timeout, this, &AudioOutputGate::giveUpOnCheck);
}

AudioOutputGate::~AudioOutputGate()
{
    if (run_) {
        // Waits out a thread that is just posting its answer; one that comes later finds null and
        // drops it. The lock is not held during open(), so a hanging check does not hold up
        // destruction.
        const std::lock_guard lock(run_->mutex);
        run_->gate = nullptr;
    }
}

AudioOutputGate& AudioOutputGate::instance()
{
    // Never deleted, so no destructor runs at exit.
    static AudioOutputGate* const gate = new AudioOutputGate(std::make_shared<GStreamerOutputCheck>());
    return *gate;
}

void AudioOutputGate::setPlaysWithoutDevice(bool plays)
{
    playsWithoutDevice_ = plays;
    // What the last check found counts under the old rule: check again.
    if (!isStalled())
        known_ = Known::Nothing;
}

void AudioOutputGate::check()
{
    // One check at a time: those who ask meanwhile share its answer.
    if (checking_)
        return;
    checking_ = true;
    overdue_ = false;
    run_ = std::make_shared<Run>();
    run_->gate = this;
    answerBound_.start(answerBoundMilliseconds_);
    // Detached: a check that never answers is left to wait until the process ends.
    std::thread([run = run_, check = check_] {
        // Opened outside the lock, since this may block for ever.
        const AudioOutputCheck::Outcome outcome = check->open();
        const std::lock_guard lock(run->mutex);
        // Posting under the lock keeps the gate alive until the call is queued. finishCheck then
        // runs on the gate's own thread, which is why the other members need no lock.
        if (AudioOutputGate* gate = run->gate)
            QMetaObject::invokeMethod(gate, [gate, run, outcome] { gate->finishCheck(run, outcome); },
                                      Qt::QueuedConnection);
    }).detach();
}

void AudioOutputGate::ask(QObject* context, std::function<void(bool open)> answer)
{
    // The last finding is used at once, before ask returns, and the new check refreshes it for
    // whoever asks next.
    if (known_ == Known::Open && !isStalled()) {
        answer(true);
        check();
        return;
    }
    if (isStalled()) {
        // Queued, so the refusal comes after ask has returned, and not at all if context is
        // destroyed first.
        QMetaObject::invokeMethod(context, [answer = std::move(answer)] { answer(false); }, Qt::QueuedConnection);
        return;
    }
    waiters_.append({context, std::move(answer)});
    check();
}

void AudioOutputGate::finishCheck(const std::shared_ptr<Run>& run, AudioOutputCheck::Outcome outcome)
{
    if (run != run_)
        return;
    checking_ = false;
    const bool wasOverdue = overdue_;
    overdue_ = false;
    answerBound_.stop();
    const bool open = outcome == AudioOutputCheck::Outcome::Device || playsWithoutDevice_;
    // A late answer is recorded too, so a device that opened after the time limit serves the next
    // one who asks.
    known_ = open ? Known::Open : Known::Closed;
    // Those who asked since the time was up have had their answer.
    if (!wasOverdue) {
        answerWaiters(open);
        emit settled(open);
    }
}

void AudioOutputGate::giveUpOnCheck()
{
    // checking_ stays true, so no second thread starts while this one still hangs.
    overdue_ = true;
    known_ = Known::Closed;
    if (!toldOfSilence_) {
        toldOfSilence_ = true;
        qWarning().noquote() << QStringLiteral("AudioOutputGate: the sound output did not open within %1 ms; "
                                               "the game plays on without sound")
                                    .arg(answerBoundMilliseconds_);
    }
    answerWaiters(false);
    emit settled(false);
}

void AudioOutputGate::answerWaiters(bool open)
{
    // The list is emptied first because an answer may call ask again and append to it.
    const QList<Waiter> waiters = std::exchange(waiters_, {});
    for (const Waiter& waiter : waiters)
        if (waiter.context)
            waiter.answer(open);
}

} // namespace quorvane
