// SPDX-License-Identifier: GPL-3.0-or-later
#include "GStreamerOutputCheck.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstring>
#include <type_traits>

#include <dlfcn.h>

namespace quorvane {
namespace {

// GStreamer's C interface, the few calls needed; the states are GstState's values.
struct GStreamer {
    using InitCheck = int (*)(int*, char***, void**);
    using MakeElement = void* (*)(const char*, const char*);
    using SetState = int (*)(void*, int);
    using ChildCount = unsigned (*)(void*);
    using ChildAt = void* (*)(void*, unsigned);
    using FactoryOf = void* (*)(void*);
    using NameOf = char* (*)(void*);
    using Unref = void (*)(void*);
    using Free = void (*)(void*);

    static constexpr int nullState = 1;
    static constexpr int readyState = 2;
    // From GstStateChangeReturn, a different enumeration from the two states above.
    static constexpr int stateChangeFailure = 0;

    InitCheck initCheck = nullptr;
    MakeElement makeElement = nullptr;
    SetState setState = nullptr;
    ChildCount childCount = nullptr;
    ChildAt childAt = nullptr;
    FactoryOf factoryOf = nullptr;
    NameOf nameOf = nullptr;
    Unref unref = nullptr;
    Free free = nullptr;

    // Null members when the library or a call is missing. Never unloaded.
    static GStreamer load()
    {
        GStreamer calls;
        void* library = dlopen("libgstreamer-1.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return calls;
        const auto find = [library](auto& call, const char* name) {
            // dlsym returns an untyped address, and the cast takes its type from the member passed
            // in, so each name below must be paired with the member of matching signature. A name
            // that is not found leaves null, which complete() detects.
            call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(library, name));
        };
        find(calls.initCheck, "gst_init_check");
        find(calls.makeElement, "gst_element_factory_make");
        find(calls.setState, "gst_element_set_state");
        find(calls.childCount, "gst_child_proxy_get_children_count");
        find(calls.childAt, "gst_child_proxy_get_child_by_index");
        find(calls.factoryOf, "gst_element_get_factory");
        find(calls.nameOf, "gst_object_get_name");
        find(calls.unref, "gst_object_unref");
        find(calls.free, "g_free");
        return calls;
    }

    bool complete() const
    {
        return initCheck && makeElement && setState && childCount && childAt && factoryOf && nameOf && unref && free;
    }
};

} // namespace

AudioOutputCheck::Outcome GStreamerOutputCheck::open()
{
    const QByteArray chosen = qgetenv("QT_MEDIA_BACKEND");
    // An unset or empty variable goes on to the check just as "gstreamer" does.
    if (!chosen.isEmpty() && chosen != "gstreamer")
        return Outcome::Device;
    const GStreamer gst = GStreamer::load();
    // complete() has to come first, because initCheck itself is null when the library did not
    // load.
    if (!gst.complete() || !gst.initCheck(nullptr, nullptr, nullptr))
        return Outcome::StandInOnly;
    void* sink = gst.makeElement("autoaudiosink", nullptr);
    if (!sink)
        return Outcome::StandInOnly;
    // Ready is where the automatic sink tries the sinks it knows, best first,
    // and opens the first that answers; this is the call that can hang.
    bool device = false;
    // Only a failed change rules the sink out; a change still in progress does not. The children
    // are counted after it, since the automatic sink picks its child on the way to ready.
    if (gst.setState(sink, GStreamer::readyState) != GStreamer::stateChangeFailure && gst.childCount(sink) > 0) {
        // The child comes with a reference of its own, given back below. The factory is only
        // borrowed and gets no unref.
        void* chosenSink = gst.childAt(sink, 0);
        if (void* factory = chosenSink ? gst.factoryOf(chosenSink) : nullptr) {
            char* name = gst.nameOf(factory);
            device = name && std::strcmp(name, "fakesink") != 0;
            // The name is a copy that the caller must free; g_free accepts null, so a missing name
            // needs no test.
            gst.free(name);
        }
        if (chosenSink)
            gst.unref(chosenSink);
    }
    // An element must be back in the null state before its last reference goes. This also closes
    // the device that the check opened, and it runs after a failed change too.
    gst.setState(sink, GStreamer::nullState);
    gst.unref(sink);
    return device ? Outcome::Device : Outcome::StandInOnly;
}

} // namespace quorvane
