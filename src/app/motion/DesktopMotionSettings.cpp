// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/motion/DesktopMotionSettings.h"

#include <charconv>
#include <cmath>

namespace quorvane {
namespace {

// Turns desktop settings into Full, Reduced or Unsaid and answers whether motion should be
// reduced. takePortalSetting picks a field by namespace and key and fills it through the converter
// for that kind of value; reducesMotion then weighs those three fields together with
// kdeGlobalsAnimationFactor, which nothing here sets.
constexpr std::string_view gnomeInterface = "org.gnome.desktop.interface";
constexpr std::string_view appearance = "org.freedesktop.appearance";
constexpr std::string_view kdeGlobalsKde = "org.kde.kdeglobals.KDE";

// Only a real bool counts: an integer 0 gives Unsaid, not Reduced.
MotionSetting fromEnableAnimations(const DesktopSettingValue& value)
{
    if (const bool* enabled = std::get_if<bool>(&value))
        return *enabled ? MotionSetting::Full : MotionSetting::Reduced;
    return MotionSetting::Unsaid;
}

// Only the integer 1 says Reduced; 0 or another type gives Unsaid, never Full.
MotionSetting fromReducedMotion(const DesktopSettingValue& value)
{
    const std::int64_t* level = std::get_if<std::int64_t>(&value);
    return level && *level == 1 ? MotionSetting::Reduced : MotionSetting::Unsaid;
}

// The factor is accepted as a double, an integer or text, so 0.0, 0 and "0" all come out as
// Reduced.
MotionSetting fromFactorValue(const DesktopSettingValue& value)
{
    if (const double* factor = std::get_if<double>(&value))
        return DesktopMotionSettings::fromAnimationDurationFactor(*factor);
    if (const std::int64_t* factor = std::get_if<std::int64_t>(&value))
        return DesktopMotionSettings::fromAnimationDurationFactor(double(*factor));
    if (const std::string* text = std::get_if<std::string>(&value))
        return DesktopMotionSettings::fromAnimationDurationFactor(*text);
    return MotionSetting::Unsaid;
}

} // namespace

bool DesktopMotionSettings::reducesMotion() const
{
    // One Reduced is enough and a Full elsewhere does not outweigh it: animations enabled in GNOME
    // with a KDE factor of 0 still gives true. With all four Unsaid the answer is false.
    for (MotionSetting setting : {gnomeAnimations, appearanceReducedMotion, kdePortalAnimationFactor,
                                  kdeGlobalsAnimationFactor})
        if (setting == MotionSetting::Reduced)
            return true;
    return false;
}

bool DesktopMotionSettings::takePortalSetting(std::string_view nameSpace, std::string_view key,
                                              const DesktopSettingValue& value)
{
    if (nameSpace == gnomeInterface && key == "enable-animations")
        gnomeAnimations = fromEnableAnimations(value);
    else if (nameSpace == appearance && key == "reduced-motion")
        appearanceReducedMotion = fromReducedMotion(value);
    else if (nameSpace == kdeGlobalsKde && key == "AnimationDurationFactor")
        kdePortalAnimationFactor = fromFactorValue(value);
    else
        return false;
    // True means the key was recognised, not that its value was usable: a value of the wrong type
    // has just set the field to Unsaid, replacing what it held.
    return true;
}

MotionSetting DesktopMotionSettings::fromAnimationDurationFactor(std::string_view text)
{
    double factor = 0;
    // from_chars ignores the locale and stops at the first character it cannot use, hence the
    // check on end: "0.5x" parses as 0.5 but is Unsaid.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), factor);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return MotionSetting::Unsaid;
    return fromAnimationDurationFactor(factor);
}

MotionSetting DesktopMotionSettings::fromAnimationDurationFactor(double factor)
{
    // from_chars also accepts "inf" and "nan", so text can bring non-finite values here.
    if (!std::isfinite(factor) || factor < 0)
        return MotionSetting::Unsaid;
    // Only exactly zero reduces motion; a factor of 0.01 is still Full.
    return factor == 0 ? MotionSetting::Reduced : MotionSetting::Full;
}

} // namespace quorvane
