// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMediaPlayer>

#include <functional>

namespace quorvane {

// Calls `failed` when the player finds it cannot play its file: an error, or
// a file that ends as invalid media without one. `context` ends the call-backs.
void reportMediaFailures(QMediaPlayer& player, QObject* context, std::function<void()> failed);

// Silences `listener`'s connections to the player, stops it and clears its
// source. Without a sound device Qt 6.4's GStreamer player can tear its
// decoder down inside its own destructor and call back into itself half
// destroyed; clearing the source first tears it down while it is whole.
void clearBeforeDestruction(QMediaPlayer& player, QObject* listener);

// Deletes `owner` (later) once its player is no longer opening its file, now
// if it is not: Qt 6.4's GStreamer player crashes when it is stopped or
// destroyed while still opening it.
void deleteOnceOpen(QMediaPlayer& player, QObject* owner);

} // namespace quorvane
