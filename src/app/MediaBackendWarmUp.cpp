// SPDX-License-Identifier: GPL-3.0-or-later
#include "MediaBackendWarmUp.h"

#include <QByteArray>
#include <QtGlobal>

#include <dlfcn.h>

namespace quorvane {

MediaBackendWarmUp::~MediaBackendWarmUp()
{
    if (thread_.joinable())
        thread_.join();
}

void MediaBackendWarmUp::start()
{
    if (started_)
        return;
    started_ = true;
    const QByteArray chosen = qgetenv("QT_MEDIA_BACKEND");
    if (!chosen.isEmpty() && chosen != "gstreamer")
        return;
    thread_ = std::thread([] {
        // The library Qt's GStreamer backend links: loaded here, it is the
        // same one the backend finds started. Never unloaded.
        void* gstreamer = dlopen("libgstreamer-1.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!gstreamer)
            return;
        using InitCheck = int (*)(int*, char***, void**);
        if (const auto initCheck = reinterpret_cast<InitCheck>(dlsym(gstreamer, "gst_init_check")))
            initCheck(nullptr, nullptr, nullptr);
    });
}

} // namespace quorvane
