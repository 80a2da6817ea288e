// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>

namespace quorvane {

// The longest time the GUI thread went without running its events while
// the monitor lives: a 1 ms timer that notes how late each tick comes.
class GuiStallMonitor {
public:
    GuiStallMonitor();

    double worstMs() const;

private:
    QTimer timer_;
    double last_ = 0;
    double worst_ = 0;
};

} // namespace quorvane
