// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

#include <memory>
#include <mutex>

struct xcb_connection_t;

namespace quorvane::testing {

// A player's mouse on the X server itself, through its test extension: each
// click is a real press and release that the server stamps with its time
// and queues for the game like any other, however busy the game is. Its
// own connection to the server; clicks may come from any thread.
class XTestPointer {
public:
    // Null when there is no X server, or it has no test extension.
    static std::unique_ptr<XTestPointer> open();
    ~XTestPointer();

    // Moves there (in screen coordinates) and clicks the left button; once
    // it returns, the server has made both events.
    void clickAt(QPoint global);

private:
    explicit XTestPointer(xcb_connection_t* connection);
    void fake(std::uint8_t type, std::uint8_t detail, QPoint at = {});

    std::mutex mutex_;
    xcb_connection_t* connection_;
    std::uint32_t root_ = 0;
};

} // namespace quorvane::testing
