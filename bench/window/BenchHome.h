// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <string>

namespace quorvane {

// A home for measuring processes: a returning player's, who has seen the
// start-up video, the mission brief and every level's tutorial, and has
// every level unlocked (all marked solved), so the title screen shows at
// once and any level opens from its slot, undimmed. Each process gets a
// copy of its own: every cache it writes (shaders, plugin registries, QML)
// lies inside the home, so a copy starts cold, as on a first launch.
class BenchHome {
public:
    BenchHome();
    // The same data and settings in a folder of its own, with empty caches.
    BenchHome(const BenchHome& other);
    BenchHome& operator=(const BenchHome&) = delete;

    // The level opens with its reference solution on the canvas, kept as
    // the level's solution: it opens as solved, and an edit that changes
    // the picture does not complete it.
    void keepReferenceSolution(const std::string& levelID);
    // The level's reference solution, its first colour changed, is kept as
    // an unfinished session: the title and the level selection offer to
    // continue it.
    void keepUnfinishedSession(const std::string& levelID);

    // The process environment with this home as HOME, its data,
    // configuration, cache and runtime folders, every shader and plugin
    // cache pointed into its cache folder, and no sound server (media play
    // silently; Qt 6.4's PulseAudio client can abort in its teardown).
    QProcessEnvironment environment() const;

private:
    QString path(const char* folder) const;

    QTemporaryDir folder_;
};

} // namespace quorvane
