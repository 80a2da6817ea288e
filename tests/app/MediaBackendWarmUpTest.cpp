// SPDX-License-Identifier: GPL-3.0-or-later
#include "MediaBackendWarmUp.h"

#include <QTest>

#include <dlfcn.h>

namespace quorvane {
namespace {

constexpr const char* gstreamerLibrary = "libgstreamer-1.0.so.0";

// GStreamer's own answer; false while the library is not even loaded.
bool gstreamerStarted()
{
    void* gstreamer = dlopen(gstreamerLibrary, RTLD_NOW | RTLD_NOLOAD);
    if (!gstreamer)
        return false;
    using IsInitialized = int (*)();
    const auto isInitialized = reinterpret_cast<IsInitialized>(dlsym(gstreamer, "gst_is_initialized"));
    return isInitialized && isInitialized() != 0;
}

} // namespace

// GStreamer starts once per process and stays started: the cases run in
// this order, the one that must leave it alone first.
class MediaBackendWarmUpTest : public QObject {
    Q_OBJECT

private slots:
    void anotherChosenBackendLeavesGStreamerAlone()
    {
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
        {
            MediaBackendWarmUp warmUp;
            warmUp.start();
        }
        qunsetenv("QT_MEDIA_BACKEND");
        QVERIFY(!gstreamerStarted());
    }

    // The warm-up's end is waited for as it goes.
    void gstreamerIsStartedOnceTheWarmUpIsOver()
    {
        if (!dlopen(gstreamerLibrary, RTLD_NOW))
            QSKIP("GStreamer is not installed here");
        QVERIFY(!gstreamerStarted());
        {
            MediaBackendWarmUp warmUp;
            warmUp.start();
            warmUp.start();
        }
        QVERIFY(gstreamerStarted());
    }
};

} // namespace quorvane

QTEST_GUILESS_MAIN(quorvane::MediaBackendWarmUpTest)
#include "MediaBackendWarmUpTest.moc"
