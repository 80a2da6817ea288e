// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AudioOutputCheck.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

namespace quorvane {

// Says whether the game's players may open the sound output. Opening it
// happens on the interface thread, inside Qt Multimedia, and can block there
// for good: with no sound server GStreamer tries every sink it knows, and a
// JACK registry left locked by a killed client never answers. So an
// AudioOutputCheck opens it first on a thread of its own, and a player opens
// it only once a check found a device there in time. Without one the game
// stays silent (and says so once on the console when the output did not
// answer), and every later request asks again, so sound comes back when a
// sound server does. A check that never answers is not repeated: it would
// only leave one more thread waiting.
class AudioOutputGate : public QObject {
    Q_OBJECT

public:
    static constexpr int defaultAnswerBoundMilliseconds = 2000;

    explicit AudioOutputGate(std::shared_ptr<AudioOutputCheck> check, QObject* parent = nullptr);
    ~AudioOutputGate() override;

    // The process's gate, for every player of the game: it checks GStreamer's
    // output (GStreamerOutputCheck) unless told otherwise. Never destroyed,
    // since a check may still be running as the process ends.
    static AudioOutputGate& instance();

    // For checks started from now on.
    void setCheck(std::shared_ptr<AudioOutputCheck> check) { check_ = std::move(check); }
    // Whether sound plays into the backend's silent stand-in when no device
    // took the output (off in the game: a player there only costs time and
    // warnings; tests turn it on to run their sounds through the backend).
    void setPlaysWithoutDevice(bool plays);
    void setAnswerBound(int milliseconds) { answerBoundMilliseconds_ = milliseconds; }

    // The last check answered in time and sound may play.
    bool isOpen() const { return known_ == Known::Open; }
    // Still waiting for a check that did not answer in time.
    bool isStalled() const { return checking_ && overdue_; }

    // Starts a check unless one runs.
    void check();
    // Answers whether sound may play now: at once, inside this call, when the
    // last check found the output open (and a new check starts for the next
    // request); else later, never inside this call, when the check answers or
    // its time is up. Nothing once `context` is gone.
    void ask(QObject* context, std::function<void(bool open)> answer);

signals:
    // A check answered in time, or did not.
    void settled(bool open);

private:
    struct Run;
    enum class Known { Nothing, Open, Closed };
    struct Waiter {
        QPointer<QObject> context;
        std::function<void(bool)> answer;
    };

    void finishCheck(const std::shared_ptr<Run>& run, AudioOutputCheck::Outcome outcome);
    void giveUpOnCheck();
    void answerWaiters(bool open);

    std::shared_ptr<AudioOutputCheck> check_;
    std::shared_ptr<Run> run_;
    QList<Waiter> waiters_;
    QTimer answerBound_;
    int answerBoundMilliseconds_ = defaultAnswerBoundMilliseconds;
    Known known_ = Known::Nothing;
    bool checking_ = false;
    bool overdue_ = false;
    bool toldOfSilence_ = false;
    bool playsWithoutDevice_ = false;
};

} // namespace quorvane
