// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvane {

// Opens the platform's sound output the way a media player does, and closes
// it again: AudioOutputGate runs it on a thread of its own before any player
// of the game opens the output on the interface thread.
class AudioOutputCheck {
public:
    enum class Outcome {
        // A sound device took the output.
        Device,
        // Only the media backend's silent stand-in did: no sound server, no
        // card, or no media backend at all.
        StandInOnly,
    };

    virtual ~AudioOutputCheck() = default;

    // Blocks for as long as the output takes to open, which may be for ever:
    // a sound server that never answers holds it.
    virtual Outcome open() = 0;
};

} // namespace quorvane
