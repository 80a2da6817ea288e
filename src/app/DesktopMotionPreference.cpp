// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopMotionPreference.h"

namespace quorvane {

// Folds the portal's settings and the kdeglobals animation setting into one flag. Either source's
// change signal leads to update(), which works the flag out anew from both and signals only when
// it flips.
DesktopMotionPreference::DesktopMotionPreference(QObject* parent)
    : DesktopMotionPreference(QDBusConnection::sessionBus(), parent)
{
}

DesktopMotionPreference::DesktopMotionPreference(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , portal_(std::move(bus))
{
    connect(&portal_, &PortalMotionSettings::changed, this, &DesktopMotionPreference::update);
    connect(&kdeGlobals_, &KdeGlobalsWatcher::changed, this, &DesktopMotionPreference::update);
    // Connecting alone delivers no present value, so the first one is read here.
    update();
}

void DesktopMotionPreference::update()
{
    DesktopMotionSettings settings = portal_.settings();
    settings.kdeGlobalsAnimationFactor = kdeGlobals_.animationSetting();
    const bool reduce = settings.reducesMotion();
    if (reduce == reduceMotion_)
        return;
    reduceMotion_ = reduce;
    emit reduceMotionChanged();
}

} // namespace quorvane
