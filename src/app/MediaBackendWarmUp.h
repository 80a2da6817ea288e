// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

namespace quorvane {

// Readies the media backend (GStreamer) on a thread of its own, so that
// neither a new player's start-up video nor the first music track holds the
// GUI thread while GStreamer starts and scans its plugins (about 0.4 s with
// a fresh plugin cache, seconds on a loaded machine). GStreamer starts once
// per process, its start guarded by a lock: a track made while this runs
// waits only for the rest. Nothing is played or changed: the music starts
// where it always did.
class MediaBackendWarmUp {
public:
    MediaBackendWarmUp() = default;
    // Waits for the thread: GStreamer must not be starting as the process ends.
    ~MediaBackendWarmUp();
    MediaBackendWarmUp(const MediaBackendWarmUp&) = delete;
    MediaBackendWarmUp& operator=(const MediaBackendWarmUp&) = delete;

    // Once; later calls do nothing. Nothing either when the environment picks
    // another media backend (QT_MEDIA_BACKEND) or GStreamer is not installed.
    void start();

private:
    std::thread thread_;
    bool started_ = false;
};

} // namespace quorvane
