// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace quorvane {

// One loaded piece of music as MusicPlayer drives it; MediaMusicTrack plays
// it through Qt Multimedia, tests record the calls.
class MusicTrack : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void rewind() = 0;
    virtual void setLooping(bool looping) = 0;
    // Stops a running fade.
    virtual void setVolume(float volume) = 0;
    // From the current volume to target, linearly.
    virtual void fadeVolume(float target, int milliseconds) = 0;
    // Stops for good and deletes the track as soon as that is safe; the
    // owner forgets it at once.
    virtual void release()
    {
        stop();
        deleteLater();
    }

signals:
    // Played to its end: once per play, never while looping or after stop().
    void finished();
    // The music could not be decoded, or there is no sound output to play
    // it into; the track stays silent.
    void failed();
};

} // namespace quorvane
