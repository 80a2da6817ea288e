// SPDX-License-Identifier: GPL-3.0-or-later
#include "XTestPointer.h"

#include <cstdlib>
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

namespace quorvane::testing {

namespace {

// Clicks with the X server's own pointer by sending hand-built XTEST requests over an xcb
// connection of its own. open() gives an object only when both the server and the extension
// answer, and notes the root window that motion requests name. clickAt() then sends a move, a
// press and a release through fake(), and waits until the server has handled them. The record here
// is not const, as xcb stores its own id for the extension in it.
xcb_extension_t testExtension = {"XTEST", 0};

// The test extension's FakeInput request (its minor opcode 2), as the
// server reads it.
struct FakeInput {
    // The opcodes and the length are filled in by xcb_send_request, so fake() leaves them at zero.
    std::uint8_t majorOpcode;
    std::uint8_t minorOpcode;
    std::uint16_t length;
    std::uint8_t type;
    std::uint8_t detail;
    std::uint8_t unused0[2];
    std::uint32_t delay;
    std::uint32_t root;
    std::uint8_t unused1[8];
    std::int16_t rootX;
    std::int16_t rootY;
    std::uint8_t unused2[7];
    std::uint8_t deviceID;
};
// Nine units of four bytes: padding added by the compiler would shift the fields the server reads.
static_assert(sizeof(FakeInput) == 36);

} // namespace

std::unique_ptr<XTestPointer> XTestPointer::open()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        // xcb_connect returns a connection object even when it fails, and that must be released
        // too.
        xcb_disconnect(connection);
        return nullptr;
    }
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &testExtension);
    if (!extension || !extension->present) {
        xcb_disconnect(connection);
        return nullptr;
    }
    std::unique_ptr<XTestPointer> pointer(new XTestPointer(connection));
    pointer->root_ = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    return pointer;
}

XTestPointer::XTestPointer(xcb_connection_t* connection)
    : connection_(connection)
{
}

XTestPointer::~XTestPointer()
{
    xcb_disconnect(connection_);
}

void XTestPointer::fake(std::uint8_t type, std::uint8_t detail, QPoint at)
{
    // Two parts, the request and its padding; the last 1 says that no reply follows.
    static const xcb_protocol_request_t request = {2, &testExtension, 2, 1};
    FakeInput input{};
    input.type = type;
    input.detail = detail;
    input.root = type == XCB_MOTION_NOTIFY ? root_ : XCB_NONE;
    input.rootX = static_cast<std::int16_t>(at.x());
    input.rootY = static_cast<std::int16_t>(at.y());
    // xcb_send_request uses the two entries before the one it is given for itself, so the request
    // starts at parts[2].
    iovec parts[4];
    parts[2].iov_base = &input;
    parts[2].iov_len = sizeof input;
    parts[3].iov_base = nullptr;
    parts[3].iov_len = 0;
    xcb_send_request(connection_, 0, parts + 2, &request);
}

void XTestPointer::clickAt(QPoint global)
{
    // Keeps the three requests of one click together when several threads click: the press lands
    // where the move before it left the pointer.
    const std::lock_guard lock(mutex_);
    fake(XCB_MOTION_NOTIFY, 0, global);
    fake(XCB_BUTTON_PRESS, 1);
    fake(XCB_BUTTON_RELEASE, 1);
    // A round trip: the server has handled the three before it answers.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

} // namespace quorvane::testing
