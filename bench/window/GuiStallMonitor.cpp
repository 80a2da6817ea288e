// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuiStallMonitor.h"

#include "FrameLog.h"

#include <algorithm>

namespace quorvane {

GuiStallMonitor::GuiStallMonitor()
{
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
        const double now = FrameLog::now();
        worst_ = std::max(worst_, now - last_);
        last_ = now;
    });
    last_ = FrameLog::now();
    timer_.start();
}

double GuiStallMonitor::worstMs() const
{
    return std::max(worst_, FrameLog::now() - last_) * 1000;
}

} // namespace quorvane
