// SPDX-License-Identifier: GPL-3.0-or-later
#include "XcbServerStamp.h"

#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace quorvane {

namespace {

// Gets the X server's time for a moment and for pointer presses, over the application's own
// connection. forApplication() looks up the property's atom and the input extension's opcode,
// setWindow() chooses the window, and request() makes an empty change to the property there. The
// notice that comes back is recognised by stampIn(), while pressIn() reads the time of a button
// press. Both only look at the event they are given and return nothing for other kinds.
constexpr char stampName[] = "_QUORVANE_SERVER_STAMP";
constexpr char inputExtension[] = "XInputExtension";
// The input extension's pointer press event (XI_ButtonPress).
constexpr std::uint16_t inputButtonPress = 4;

// Copies the bytes instead of casting the pointer, so the offset needs no alignment and the event
// no declared struct.
template <class Value>
Value readAt(const void* event, std::size_t offset)
{
    Value value;
    std::memcpy(&value, static_cast<const char*>(event) + offset, sizeof value);
    return value;
}

} // namespace

std::unique_ptr<XcbServerStamp> XcbServerStamp::forApplication()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return nullptr;
    // Both questions are sent before either reply is waited for, so the two share one round trip.
    const auto atomCookie = xcb_intern_atom(connection, 0, sizeof stampName - 1, stampName);
    const auto inputCookie = xcb_query_extension(connection, sizeof inputExtension - 1, inputExtension);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(connection, atomCookie, nullptr);
    xcb_query_extension_reply_t* input = xcb_query_extension_reply(connection, inputCookie, nullptr);
    const std::uint8_t inputOpcode = input && input->present ? input->major_opcode : 0;
    std::free(input);
    if (!atom)
        return nullptr;
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<XcbServerStamp> stamp(new XcbServerStamp(connection, atom->atom, inputOpcode));
    std::free(atom);
    return stamp;
}

XcbServerStamp::XcbServerStamp(xcb_connection_t* connection, std::uint32_t atom, std::uint8_t inputOpcode)
    : connection_(connection)
    , atom_(atom)
    , inputOpcode_(inputOpcode)
{
}

XcbServerStamp::~XcbServerStamp() = default;

void XcbServerStamp::setWindow(const QWindow& window)
{
    window_ = static_cast<std::uint32_t>(window.winId());
}

void XcbServerStamp::request() const
{
    // Until setWindow() has been called there is no window whose property could change.
    if (window_ == 0)
        return;
    // Appending nothing changes nothing, but the server notifies it all the
    // same, with its time.
    xcb_change_property(connection_, XCB_PROP_MODE_APPEND, window_, atom_, XCB_ATOM_INTEGER, 32, 0, nullptr);
    // Requests are buffered by xcb; left unflushed, this one could reach the server well after the
    // moment it is to stamp.
    xcb_flush(connection_);
}

std::optional<quint32> XcbServerStamp::stampIn(const void* event) const
{
    const auto* generic = static_cast<const xcb_generic_event_t*>(event);
    // The top bit only marks events sent by another client, so it is masked off before the type is
    // compared.
    if ((generic->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return std::nullopt;
    const auto* notify = static_cast<const xcb_property_notify_event_t*>(event);
    if (notify->window != window_ || notify->atom != atom_)
        return std::nullopt;
    return notify->time;
}

std::optional<quint32> XcbServerStamp::pressIn(const void* event) const
{
    const auto* generic = static_cast<const xcb_generic_event_t*>(event);
    const std::uint8_t type = generic->response_type & 0x7f;
    if (type == XCB_BUTTON_PRESS)
        return static_cast<const xcb_button_press_event_t*>(event)->time;
    // An input extension's device event: its type at byte 8, its time at 12.
    if (type == XCB_GE_GENERIC && inputOpcode_ != 0 && readAt<std::uint8_t>(event, 1) == inputOpcode_
        && readAt<std::uint16_t>(event, 8) == inputButtonPress)
        return readAt<std::uint32_t>(event, 12);
    return std::nullopt;
}

} // namespace quorvane
