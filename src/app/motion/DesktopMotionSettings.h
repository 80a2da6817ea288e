// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/motion/MotionSetting.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace quorvane {

// One value as the desktop's settings service hands it over.
using DesktopSettingValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

// The desktop's settings that speak about motion: what the settings portal
// says for GNOME, for KDE and in its own standard key, and KDE's animation
// speed in its kdeglobals files.
struct DesktopMotionSettings {
    // org.gnome.desktop.interface enable-animations: false asks for no motion.
    MotionSetting gnomeAnimations = MotionSetting::Unsaid;
    // org.freedesktop.appearance reduced-motion: 1 asks for reduced motion,
    // 0 and other values are "no preference".
    MotionSetting appearanceReducedMotion = MotionSetting::Unsaid;
    // KDE's AnimationDurationFactor as the portal reads it from kdeglobals.
    MotionSetting kdePortalAnimationFactor = MotionSetting::Unsaid;
    // The same factor read from the kdeglobals files themselves.
    MotionSetting kdeGlobalsAnimationFactor = MotionSetting::Unsaid;

    // Motion is reduced as soon as one of them asks for it: a desktop may
    // carry another desktop's defaults (GNOME's animations on under KDE),
    // and only an explicit request means the player wants less motion.
    // Where every one is silent, motion stays on.
    bool reducesMotion() const;

    // Takes one portal setting by its namespace and key; false, and nothing
    // changed, when it is not one about motion. A value of the wrong type
    // counts as silence.
    bool takePortalSetting(std::string_view nameSpace, std::string_view key, const DesktopSettingValue& value);

    // KDE's animation speed factor: 0 turns animations off, any other
    // finite positive factor keeps them; anything else, and text that is
    // not exactly a number, says nothing.
    static MotionSetting fromAnimationDurationFactor(std::string_view text);
    static MotionSetting fromAnimationDurationFactor(double factor);

    bool operator==(const DesktopMotionSettings&) const = default;
};

} // namespace quorvane
