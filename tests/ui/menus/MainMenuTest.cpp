// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menus/MainMenu.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(MainMenuTest, musicButtonShowsTheCurrentChoice)
{
    const auto on = MainMenu::items(true);
    const auto off = MainMenu::items(false);
    ASSERT_EQ(on.size(), 5u);
    ASSERT_EQ(off.size(), 5u);
    EXPECT_EQ(on[1], (MenuViewItem{L10n::menuMusicOn, L10n::menuMusicOnHint, "music", "speaker.wave.2.fill"}));
    EXPECT_EQ(off[1], (MenuViewItem{L10n::menuMusicOff, L10n::menuMusicOffHint, "music", "speaker.slash.fill"}));
    for (std::size_t i : {0u, 2u, 3u, 4u})
        EXPECT_EQ(on[i], off[i]);

    const std::vector<std::string> ids{on[0].id, on[2].id, on[3].id, on[4].id};
    EXPECT_EQ(ids, (std::vector<std::string>{"language", "reset", "exit", "close"}));
    EXPECT_FALSE(on[4].icon);
}

TEST(MainMenuTest, eachButtonReportsItsEventAndUnknownIdsClose)
{
    struct Case {
        const char* id;
        MainMenu::ViewEvent event;
    };
    const Case cases[] = {
        {"language", MainMenu::ViewEvent::didTapLanguageSettings},
        {"music", MainMenu::ViewEvent::didTapMusicToggle},
        {"reset", MainMenu::ViewEvent::didTapResetProgress},
        {"exit", MainMenu::ViewEvent::didTapExit},
        {"close", MainMenu::ViewEvent::didTapCloseMenu},
        {"en", MainMenu::ViewEvent::didTapCloseMenu},
        {"", MainMenu::ViewEvent::didTapCloseMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(MainMenu::event(c.id), c.event);
    }
}

TEST(MainMenuTest, languageMenuOffersEnglishAndCzechOnly)
{
    const auto items = LanguageSettingsMenu::items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], (MenuViewItem{L10n::languageNameEn, L10n::languageNameEnHint, "en", std::nullopt}));
    EXPECT_EQ(items[1], (MenuViewItem{L10n::languageNameCs, L10n::languageNameCsHint, "cs", std::nullopt}));
    EXPECT_EQ(LanguageSettingsMenu::languageCode("cs"), "cs");
    EXPECT_FALSE(LanguageSettingsMenu::languageCode("de"));
    EXPECT_FALSE(LanguageSettingsMenu::languageCode("close"));
}

} // namespace
} // namespace quorvane
