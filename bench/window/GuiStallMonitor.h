// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <map>
#include <thread>

namespace quorvane {

// How long the GUI thread goes without answering while the monitor lives:
// a thread of its own posts an event to the GUI thread every 10 ms, as a
// window system or an accessibility client asking the window something
// would, and each event's delay, from its posting to its delivery, is
// measured. The longest is the longest stall, give or take the 10 ms.
// Made and read on the GUI thread.
class GuiStallMonitor : public QObject {
public:
    GuiStallMonitor();
    ~GuiStallMonitor() override;

    double worstMs() const { return worst_ * 1000; }
    // The stages are what the caller was doing when a stall ended, as last
    // named with setStage(): the longest within one, and the stage of the
    // longest of all.
    double worstMs(const QString& stage) const;
    QString worstStage() const { return worstStage_; }
    void setStage(const QString& stage) { stage_ = stage; }

protected:
    void customEvent(QEvent* event) override;

private:
    std::thread poster_;
    std::atomic<bool> stopping_ = false;
    double worst_ = 0;
    double lastLogged_ = 0;
    QString stage_;
    QString worstStage_;
    std::map<QString, double> worstByStage_;
};

} // namespace quorvane
