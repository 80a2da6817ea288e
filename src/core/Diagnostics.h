// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string_view>

namespace quorvane {

// The one channel for the model's diagnostic lines (editor refusals, store
// failures). Lines go to standard output unless a test captures them.
class Diagnostics {
public:
    using Sink = std::function<void(std::string_view line)>;

    static void print(std::string_view line);

    // Replaces the sink for the lifetime of the returned guard; the previous
    // sink comes back when the guard is destroyed.
    class ScopedSink {
    public:
        explicit ScopedSink(Sink sink);
        ~ScopedSink();
        ScopedSink(const ScopedSink&) = delete;
        ScopedSink& operator=(const ScopedSink&) = delete;

    private:
        Sink previous_;
    };
};

} // namespace quorvane
