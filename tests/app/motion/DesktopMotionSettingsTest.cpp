// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/motion/DesktopMotionSettings.h"
#include "app/motion/KdeGlobals.h"

#include <gtest/gtest.h>

#include <optional>

namespace quorvane {
namespace {

using namespace std::string_literals;

// Checks how the desktop's settings about motion end up as one answer, reducesMotion(). Values go
// into a DesktopMotionSettings through takePortalSetting(), and the first test also puts the
// result of KdeGlobals::animationSetting() into kdeGlobalsAnimationFactor. The return value of
// takePortalSetting() says whether the namespace and key belong together as a followed setting,
// not whether the value could be used. The table tests build a new object for each row so that no
// value carries over, while the later tests reuse one object to see what stays in it.
constexpr const char* gnome = "org.gnome.desktop.interface";
constexpr const char* appearance = "org.freedesktop.appearance";
constexpr const char* kdePortal = "org.kde.kdeglobals.KDE";

// GNOME through the portal against KDE's file: either one asking for less
// motion is enough, and where both are silent motion stays on.
TEST(DesktopMotionSettingsTest, thePortalAndKdeGlobalsCombine)
{
    // Empty braces for enableAnimations stand for a portal that sent no value. In kdeglobals,
    // nullopt means there is no file, which differs from a file that lacks the key.
    struct Case {
        const char* name;
        DesktopSettingValue enableAnimations;
        std::optional<std::string> kdeglobals;
        bool reduces;
    };
    // An explicit wish for motion does not cancel a wish for less. With the portal on and factor
    // 0, the portal alone would leave motion on, but the file asks for less, so the result is
    // true.
    const Case cases[] = {
        {"nothing said anywhere", {}, std::nullopt, false},
        {"portal off, no file", false, std::nullopt, true},
        {"portal on, no file", true, std::nullopt, false},
        {"file factor 0 only", {}, "[KDE]\nAnimationDurationFactor=0\n", true},
        {"file factor 1 only", {}, "[KDE]\nAnimationDurationFactor=1\n", false},
        {"file without the factor", {}, "[KDE]\nSingleClick=false\n", false},
        {"portal on, file factor 0", true, "[KDE]\nAnimationDurationFactor=0\n", true},
        {"portal off, file factor 1", false, "[KDE]\nAnimationDurationFactor=1\n", true},
        {"portal on, file factor 1", true, "[KDE]\nAnimationDurationFactor=1\n", false},
        {"portal off, file factor 0", false, "[KDE]\nAnimationDurationFactor=0\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesktopMotionSettings settings;
        // True is expected for the empty value too, because the key is recognised whatever comes
        // with it.
        EXPECT_TRUE(settings.takePortalSetting(gnome, "enable-animations", c.enableAnimations));
        if (c.kdeglobals)
            settings.kdeGlobalsAnimationFactor = KdeGlobals::animationSetting(*c.kdeglobals);
        EXPECT_EQ(settings.reducesMotion(), c.reduces);
    }
}

// Each portal key the game follows, with the values and types a portal may
// send; the wrong type counts as silence.
TEST(DesktopMotionSettingsTest, eachPortalKeyIsReadByItsType)
{
    struct Case {
        const char* nameSpace;
        const char* key;
        DesktopSettingValue value;
        bool reduces;
    };
    // The casts and the s suffix fix the type of each value. GNOME's key wants a boolean, so the
    // integer 0 is silence, while KDE's factor may come as a double, an integer or text: 0.0, 0
    // and "0" all reduce motion. A negative factor, a word or a boolean says nothing there.
    const Case cases[] = {
        {gnome, "enable-animations", false, true},
        {gnome, "enable-animations", true, false},
        {gnome, "enable-animations", std::int64_t(0), false},
        {gnome, "enable-animations", "false"s, false},
        {appearance, "reduced-motion", std::int64_t(1), true},
        {appearance, "reduced-motion", std::int64_t(0), false},
        {appearance, "reduced-motion", std::int64_t(2), false},
        {appearance, "reduced-motion", true, false},
        {kdePortal, "AnimationDurationFactor", 0.0, true},
        {kdePortal, "AnimationDurationFactor", 0.5, false},
        {kdePortal, "AnimationDurationFactor", std::int64_t(0), true},
        {kdePortal, "AnimationDurationFactor", "0"s, true},
        {kdePortal, "AnimationDurationFactor", "1.5"s, false},
        {kdePortal, "AnimationDurationFactor", "fast"s, false},
        {kdePortal, "AnimationDurationFactor", -1.0, false},
        {kdePortal, "AnimationDurationFactor", false, false},
    };
    for (const Case& c : cases) {
        // Several rows share a namespace and key, so the row index tells them apart. The
        // subtraction works because c is a reference into cases; a copy would have an unrelated
        // address.
        SCOPED_TRACE(std::string(c.nameSpace) + " " + c.key + " #" + std::to_string(&c - cases));
        DesktopMotionSettings settings;
        EXPECT_TRUE(settings.takePortalSetting(c.nameSpace, c.key, c.value));
        EXPECT_EQ(settings.reducesMotion(), c.reduces);
    }
}

TEST(DesktopMotionSettingsTest, aLaterValueReplacesTheEarlierOne)
{
    DesktopMotionSettings settings;
    ASSERT_TRUE(settings.takePortalSetting(gnome, "enable-animations", false));
    // Shows that the first value took effect; otherwise the false expected below would prove
    // nothing about replacement.
    ASSERT_TRUE(settings.reducesMotion());
    ASSERT_TRUE(settings.takePortalSetting(gnome, "enable-animations", true));
    EXPECT_FALSE(settings.reducesMotion());
    // A key the portal no longer sends is silence again.
    ASSERT_TRUE(settings.takePortalSetting(appearance, "reduced-motion", std::int64_t(1)));
    // The empty value has to overwrite the stored 1. If it were skipped, the earlier wish for less
    // motion would remain, since enable-animations is true by now and asks for nothing.
    ASSERT_TRUE(settings.takePortalSetting(appearance, "reduced-motion", std::monostate()));
    EXPECT_FALSE(settings.reducesMotion());
}

TEST(DesktopMotionSettingsTest, otherSettingsAreLeftAlone)
{
    DesktopMotionSettings settings;
    EXPECT_FALSE(settings.takePortalSetting(gnome, "gtk-theme", false));
    EXPECT_FALSE(settings.takePortalSetting(appearance, "color-scheme", std::int64_t(1)));
    // The right key in the wrong namespace is refused, and so is the next pair, where both halves
    // are known but do not belong together.
    EXPECT_FALSE(settings.takePortalSetting("org.kde.kdeglobals.General", "AnimationDurationFactor", 0.0));
    EXPECT_FALSE(settings.takePortalSetting(appearance, "enable-animations", false));
    // Comparing whole objects also catches a refused value that was stored without changing
    // reducesMotion().
    EXPECT_EQ(settings, DesktopMotionSettings());
}

} // namespace
} // namespace quorvane
