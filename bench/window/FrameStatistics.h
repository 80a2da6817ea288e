// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FrameLog.h"

#include <vector>

namespace quorvane {

// The spread of a run of frames: the time between one swap and the next
// (what the player sees as the frame's length) and the process's CPU time
// between them, in milliseconds. The first frame is measured from the
// moment and CPU time the run started at.
struct FrameStatistics {
    int frames = 0;
    double medianMs = 0;
    double p95Ms = 0;
    double worstMs = 0;
    double medianCpuMs = 0;
    double meanCpuMs = 0;
    // Where a frame's time goes, medians: synchronising (the GUI thread
    // blocked while the scene graph takes the items' changes) and rendering
    // up to the swap (the render thread and the rasteriser).
    double medianSyncMs = 0;
    double medianRenderMs = 0;

    static FrameStatistics of(const std::vector<FrameLog::Frame>& frames, double startTime, double startCpu);
    // The same for frames after the first, each from the one before.
    static FrameStatistics between(const std::vector<FrameLog::Frame>& frames);
};

} // namespace quorvane
