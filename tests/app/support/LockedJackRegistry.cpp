// SPDX-License-Identifier: GPL-3.0-or-later
#include "LockedJackRegistry.h"

#include "game/progress/ScratchFileSystem.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Gives the process a /dev/shm of its own, runs a JACK client there that is ended early through a
// preloaded library, and checks that the client left its registry behind. The mount has to come
// first, since the child process works in the /dev/shm it inherits. A step that fails leaves its
// reason in unavailable_ and the later steps are not run.
extern char** environ;

namespace quorvane::testing {
namespace {

constexpr std::size_t sharedMemoryBytes = 64 * 1024 * 1024;

// The opener's exit status, or -1 when it did not run to an end.
int runOpenerHoldingItsLock()
{
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable)
        environment.emplace_back(*variable);
    environment.push_back(std::string("LD_PRELOAD=") + QUORVANE_EXIT_HOLDING_SHARED_MUTEX);
    // Taken only once environment is complete: a further push_back could move the strings and
    // leave these pointers dangling.
    std::vector<char*> pointers;
    for (std::string& variable : environment)
        pointers.push_back(variable.data());
    pointers.push_back(nullptr);
    char opener[] = QUORVANE_JACK_CLIENT_OPENER;
    char* arguments[] = {opener, nullptr};
    pid_t child = 0;
    if (::posix_spawn(&child, opener, nullptr, nullptr, arguments, pointers.data()) != 0)
        return -1;
    int status = 0;
    // A child killed by a signal has no exit status to read, so it counts as -1 too.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

LockedJackRegistry::LockedJackRegistry()
    : sharedMemory_(std::make_unique<ScratchFileSystem>("/dev/shm", sharedMemoryBytes))
{
    if (!sharedMemory_->unavailable().empty()) {
        unavailable_ = sharedMemory_->unavailable();
        return;
    }
    // The opener's own main() returns only 1 or 2, so 0 means that something ended the process
    // before main() could return.
    switch (runOpenerHoldingItsLock()) {
    case 0:
        break;
    case 2:
        unavailable_ = "JACK's client library is not installed";
        return;
    default:
        unavailable_ = "JACK's client ended without holding its registry's lock";
        return;
    }
    const std::filesystem::path registry = "/dev/shm/jack_db-" + std::to_string(::getuid());
    if (!std::filesystem::is_directory(registry))
        unavailable_ = "JACK's client left no registry in /dev/shm";
}

// Defaulted here and not in the header, where ScratchFileSystem is only declared: unique_ptr needs
// the whole type to delete it.
LockedJackRegistry::~LockedJackRegistry() = default;

} // namespace quorvane::testing
