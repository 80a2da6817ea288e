// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameStatistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quorvane {

namespace {

// The nearest-rank percentile of a sorted list.
double percentile(const std::vector<double>& sorted, double fraction)
{
    if (sorted.empty())
        return 0;
    // No interpolation: of four values the median is the second (ceil(0.5 * 4) = 2, index 1), of
    // five the third.
    const auto rank = std::size_t(std::ceil(fraction * double(sorted.size())));
    // The lower bound keeps a rank of 0 from wrapping round when 1 is taken off.
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

} // namespace

FrameStatistics FrameStatistics::of(const std::vector<FrameLog::Frame>& frames, double startTime, double startCpu)
{
    std::vector<double> lengths, cpu, sync, render;
    for (const FrameLog::Frame& frame : frames) {
        // Sync and render need not add up to the frame's length, which also holds the time from
        // the previous swap to this synchronisation.
        sync.push_back((frame.syncEnd - frame.syncStart) * 1000);
        render.push_back((frame.swapped - frame.syncEnd) * 1000);
        lengths.push_back((frame.swapped - startTime) * 1000);
        cpu.push_back((frame.cpuAtSwap - startCpu) * 1000);
        // The parameters are copies, moved on so that the next frame is measured from this one.
        startTime = frame.swapped;
        startCpu = frame.cpuAtSwap;
    }
    FrameStatistics statistics;
    statistics.frames = int(frames.size());
    // All figures stay zero; back() and the mean's division below need at least one frame.
    if (frames.empty())
        return statistics;
    // Each list is sorted by itself, so the medians may come from different frames.
    std::sort(lengths.begin(), lengths.end());
    std::sort(cpu.begin(), cpu.end());
    std::sort(sync.begin(), sync.end());
    std::sort(render.begin(), render.end());
    statistics.medianSyncMs = percentile(sync, 0.5);
    statistics.medianRenderMs = percentile(render, 0.5);
    statistics.medianMs = percentile(lengths, 0.5);
    statistics.p95Ms = percentile(lengths, 0.95);
    statistics.worstMs = lengths.back();
    statistics.medianCpuMs = percentile(cpu, 0.5);
    statistics.meanCpuMs = std::accumulate(cpu.begin(), cpu.end(), 0.0) / double(cpu.size());
    return statistics;
}

FrameStatistics FrameStatistics::between(const std::vector<FrameLog::Frame>& frames)
{
    if (frames.size() < 2)
        return {};
    // The first frame only gives the starting point: 61 frames make 60 lengths, and its own sync
    // and render times are left out.
    return of({frames.begin() + 1, frames.end()}, frames.front().swapped, frames.front().cpuAtSwap);
}

} // namespace quorvane
