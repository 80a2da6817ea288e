// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

namespace quorvane::testing {

class ScratchFileSystem;

// JACK's registry in /dev/shm left locked, as a JACK client killed while it
// opened it leaves it on a real machine: from then on every JACK client of
// the user blocks for good as it starts, GStreamer's JACK sink among them.
// Made in a /dev/shm of this process's own (a tmpfs in a private mount
// namespace, see ScratchFileSystem), by a client that ends while it holds
// the registry's lock. Make it first thing in main(), before any thread:
// threads made later share the private /dev/shm.
class LockedJackRegistry {
public:
    LockedJackRegistry();
    ~LockedJackRegistry();

    // Why it could not be made; empty when it is there.
    const std::string& unavailable() const noexcept { return unavailable_; }

private:
    std::unique_ptr<ScratchFileSystem> sharedMemory_;
    std::string unavailable_;
};

} // namespace quorvane::testing
