// SPDX-License-Identifier: GPL-3.0-or-later
// Opens a JACK client, without starting a server: on the way JACK's client
// library opens its registry in /dev/shm. Exits 2 when the library is not
// installed, 1 once the client is opened or turned down.

#include <dlfcn.h>

int main()
{
    void* jack = dlopen("libjack.so.0", RTLD_NOW);
    if (!jack)
        return 2;
    using Open = void* (*)(const char*, int, int*, ...);
    const auto open = reinterpret_cast<Open>(dlsym(jack, "jack_client_open"));
    if (!open)
        return 2;
    constexpr int noServerStarted = 1;
    int status = 0;
    open("quorvane-test", noServerStarted, &status);
    return 1;
}
