// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menus/MainMenu.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

// Checks the main menu and the language menu as plain data: the order, keys and symbols of their
// items, and the event or language code that each id leads to. Items are compared by key first and
// then by the words localizedString() gives for them in "en" and "cs", so a swapped key and a
// changed text both show. The tests share no state; each one asks MainMenu and
// LanguageSettingsMenu for fresh lists.
TEST(MainMenuTest, musicButtonShowsTheCurrentChoice)
{
    const auto on = MainMenu::items(true);
    const auto off = MainMenu::items(false);
    // Fatal on purpose: indexes up to 4 are read below without a bounds check, so a shorter list
    // has to end the test here.
    ASSERT_EQ(on.size(), 5u);
    ASSERT_EQ(off.size(), 5u);
    EXPECT_EQ(on[1], (MenuViewItem{L10n::menuMusicOn, L10n::menuMusicOnHint, "music", "speaker.wave.2.fill"}));
    EXPECT_EQ(off[1], (MenuViewItem{L10n::menuMusicOff, L10n::menuMusicOffHint, "music", "speaker.slash.fill"}));
    // Only index 1 depends on the music flag. With the others equal in both lists, the ids checked
    // on one list below hold for the other too.
    for (std::size_t i : {0u, 2u, 3u, 4u})
        EXPECT_EQ(on[i], off[i]);

    const std::vector<std::string> ids{on[0].id, on[2].id, on[3].id, on[4].id};
    EXPECT_EQ(ids, (std::vector<std::string>{"language", "reset", "exit", "close"}));
    // The icon is an optional, so this asks for no value at all; one holding "" would count as
    // true and fail.
    EXPECT_FALSE(on[4].icon);
}

// What the player reads on each button, in both languages, written out here:
// an item given another item's key shows the wrong words, which comparing two
// outputs of items() cannot see.
TEST(MainMenuTest, everyButtonReadsItsOwnWordsInBothLanguages)
{
    struct Case {
        const char* menu;
        std::size_t index;
        const char* id;
        const char* icon; // "" for none
        const char* englishTitle;
        const char* englishHint;
        const char* czechTitle;
        const char* czechHint;
    };
    // "music off" needs only its row for index 1, as the test above finds the other items equal in
    // both states. The hints of the two language items read the same in both languages: each stays
    // in the language it switches to.
    const Case cases[] = {
        {"music on", 0, "language", "globe", "Language settings", "Opens language settings", "Nastavení jazyka",
         "Otevře nastavení jazyka"},
        {"music on", 1, "music", "speaker.wave.2.fill", "Music: On", "Tap to turn off background music",
         "Hudba: Zapnuto", "Klepnutím vypnete hudbu na pozadí"},
        {"music off", 1, "music", "speaker.slash.fill", "Music: Off", "Tap to turn on background music",
         "Hudba: Vypnuto", "Klepnutím zapnete hudbu na pozadí"},
        {"music on", 2, "reset", "trash", "Reset saved progress", "Deletes saved progress after confirmation",
         "Reset uloženého postupu", "Smaže uložený postup po potvrzení"},
        {"music on", 3, "exit", "rectangle.portrait.and.arrow.right", "Exit game", "Quits the app after confirmation",
         "Ukončit hru", "Ukončí aplikaci po potvrzení"},
        {"music on", 4, "close", "", "Close", "Closes the menu", "Zavřít", "Zavře menu"},
        {"language", 0, "en", "", "English", "Sets app language to English", "Angličtina",
         "Sets app language to English"},
        {"language", 1, "cs", "", "Czech", "Nastaví jazyk aplikace na češtinu", "Čeština",
         "Nastaví jazyk aplikace na češtinu"},
    };
    const auto text = [](L10n textKey, const char* language) { return localizedString(key(textKey), language); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.menu) + " " + c.id);
        const std::string menu = c.menu;
        // Only the exact text "music on" passes true; a menu name that is neither that nor
        // "language" is read as music off.
        const auto items = menu == "language" ? LanguageSettingsMenu::items() : MainMenu::items(menu == "music on");
        // Guards the unchecked index below. A failure here leaves the whole test, so later rows do
        // not run.
        ASSERT_LT(c.index, items.size());
        const MenuViewItem& item = items[c.index];
        EXPECT_EQ(item.id, c.id);
        // A missing icon and one holding "" look alike here; the comparisons with std::nullopt and
        // EXPECT_FALSE in the other tests tell them apart.
        EXPECT_EQ(item.icon.value_or(""), c.icon);
        EXPECT_EQ(text(item.titleKey, "en"), c.englishTitle);
        EXPECT_EQ(text(item.hintKey, "en"), c.englishHint);
        EXPECT_EQ(text(item.titleKey, "cs"), c.czechTitle);
        EXPECT_EQ(text(item.hintKey, "cs"), c.czechHint);
    }
    EXPECT_EQ(text(MainMenu::titleKey, "en"), "Menu");
    EXPECT_EQ(text(LanguageSettingsMenu::titleKey, "en"), "Language settings");
    EXPECT_EQ(text(LanguageSettingsMenu::titleKey, "cs"), "Nastavení jazyka");
}

TEST(MainMenuTest, eachButtonReportsItsEventAndUnknownIdsClose)
{
    struct Case {
        const char* id;
        MainMenu::ViewEvent event;
    };
    // The last two rows are not main menu ids: "en" belongs to the language menu and "" to no
    // item. Both have to give the same event as "close".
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
    // Unlike MainMenu::event(), an unknown id has no fallback here: "de" and "close" give an empty
    // optional.
    EXPECT_EQ(LanguageSettingsMenu::languageCode("cs"), "cs");
    EXPECT_FALSE(LanguageSettingsMenu::languageCode("de"));
    EXPECT_FALSE(LanguageSettingsMenu::languageCode("close"));
}

} // namespace
} // namespace quorvane
