// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Diagnostics.h"

#include <cstdio>
#include <utility>

namespace quorvane {
namespace {

// Sends each diagnostic line to one process-wide sink, or to standard output while that sink is
// empty. Guards swap the sink and restore the one they found, so nested guards must end in reverse
// order.
Diagnostics::Sink& currentSink()
{
    static Diagnostics::Sink sink;
    return sink;
}

} // namespace

void Diagnostics::print(std::string_view line)
{
    if (auto& sink = currentSink()) {
        sink(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

Diagnostics::ScopedSink::ScopedSink(Sink sink)
    : previous_(std::exchange(currentSink(), std::move(sink)))
{
}

Diagnostics::ScopedSink::~ScopedSink()
{
    currentSink() = std::move(previous_);
}

} // namespace quorvane
