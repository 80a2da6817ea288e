// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into a process, ends it the moment it would let go of a mutex
// shared between processes: whatever that mutex guards in shared memory
// stays locked for good, as when a process is killed at the wrong moment.

#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

namespace {

// glibc marks a mutex shared between processes with this bit of its kind.
constexpr int sharedBetweenProcesses = 128;

} // namespace

extern "C" int pthread_mutex_unlock(pthread_mutex_t* mutex)
{
    if (mutex->__data.__kind & sharedBetweenProcesses)
        _exit(0);
    using Unlock = int (*)(pthread_mutex_t*);
    static const auto next = reinterpret_cast<Unlock>(dlsym(RTLD_NEXT, "pthread_mutex_unlock"));
    return next(mutex);
}
