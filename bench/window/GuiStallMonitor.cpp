// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuiStallMonitor.h"

#include "FrameLog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>

#include <algorithm>
#include <chrono>

namespace quorvane {

namespace {

const QEvent::Type askType = QEvent::Type(QEvent::registerEventType());

// One question to the GUI thread, stamped when it was asked.
class Ask : public QEvent {
public:
    Ask()
        : QEvent(askType)
        , askedAt(FrameLog::now())
    {
    }
    const double askedAt;
};

} // namespace

GuiStallMonitor::GuiStallMonitor()
{
    poster_ = std::thread([this] {
        while (!stopping_) {
            QCoreApplication::postEvent(this, new Ask);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
}

GuiStallMonitor::~GuiStallMonitor()
{
    stopping_ = true;
    poster_.join();
    // Questions still queued go with the object.
    QCoreApplication::removePostedEvents(this, askType);
}

double GuiStallMonitor::worstMs(const QString& stage) const
{
    const auto found = worstByStage_.find(stage);
    return found == worstByStage_.end() ? 0 : found->second * 1000;
}

void GuiStallMonitor::customEvent(QEvent* event)
{
    if (event->type() != askType)
        return;
    const double delay = FrameLog::now() - static_cast<Ask*>(event)->askedAt;
    // Each long one goes to the log with the moment it ended, to be laid
    // beside the frames' times; the questions queued behind it, answered in
    // the same breath, are the same stall.
    const double now = FrameLog::now();
    if (delay > 0.05 && now - lastLogged_ > 0.005)
        qInfo("stall %.0f ms ending at %.3f s (%s)", delay * 1000, now, qPrintable(stage_));
    if (delay > 0.05)
        lastLogged_ = now;
    double& stageWorst = worstByStage_[stage_];
    stageWorst = std::max(stageWorst, delay);
    if (delay > worst_) {
        worst_ = delay;
        worstStage_ = stage_;
    }
}

} // namespace quorvane
