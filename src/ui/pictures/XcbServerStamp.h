// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <optional>

class QWindow;
struct xcb_connection_t;

namespace quorvane {

// The X server's clock, read where input events carry it: a moment is
// stamped by a change of a property of the window, which the server
// notifies with its time, in order with the input it sends. Pointer presses
// and releases carry the server's time of their making, so the two compare
// however late either is handled. Only on X11.
class XcbServerStamp {
public:
    // Null when the application does not run on X11.
    static std::unique_ptr<XcbServerStamp> forApplication();
    ~XcbServerStamp();

    // Makes the stamps go to that window's events (interface thread).
    void setWindow(const QWindow& window);
    // Asks the server to stamp this moment; any thread.
    void request() const;

    // The server's time of a stamp asked for, when the event is one.
    std::optional<quint32> stampIn(const void* event) const;
    // The server's time of a pointer button's press in the event, when it is one.
    std::optional<quint32> pressIn(const void* event) const;

private:
    XcbServerStamp(xcb_connection_t* connection, std::uint32_t atom, std::uint8_t inputOpcode);

    xcb_connection_t* connection_;
    std::uint32_t atom_;
    // The input extension's events (their pointer presses) come under its
    // opcode; 0 when the server has none.
    std::uint8_t inputOpcode_;
    std::uint32_t window_ = 0;
};

} // namespace quorvane
