// SPDX-License-Identifier: GPL-3.0-or-later
#include "MenuItems.h"

#include <QTest>

namespace quorvane {

// The menus' buttons as QML is handed them: each by its own caption, hint
// and symbol, and what a press on each means.
class MenuItemsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this table with the slot of the same name without _data and runs that slot
    // once for each row.
    void eachButtonCarriesItsOwnKeysAndSymbol_data()
    {
        // Names and types here have to match the QFETCH lines of the test, which look the columns
        // up by name while it runs.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("titleKey");
        QTest::addColumn<QString>("hintKey");
        QTest::addColumn<QString>("icon");
        // The keys are written out as text, the form in which the item maps carry them, so
        // renaming a key shows up here.
        QTest::newRow("language") << "music on" << 0 << "language" << "menu_language_settings"
                                  << "menu_language_settings_hint" << "globe";
        QTest::newRow("music on") << "music on" << 1 << "music" << "menu_music_on" << "menu_music_on_hint"
                                  << "speaker.wave.2.fill";
        QTest::newRow("music off") << "music off" << 1 << "music" << "menu_music_off" << "menu_music_off_hint"
                                   << "speaker.slash.fill";
        QTest::newRow("reset") << "music on" << 2 << "reset" << "menu_reset_saved_progress"
                               << "menu_reset_saved_progress_hint" << "trash";
        QTest::newRow("exit") << "music on" << 3 << "exit" << "menu_exit_game" << "menu_exit_game_hint"
                              << "rectangle.portrait.and.arrow.right";
        QTest::newRow("close") << "music on" << 4 << "close" << "menu_close" << "menu_close_hint" << "";
        QTest::newRow("English") << "language" << 0 << "en" << "language_name_en" << "language_name_en_hint" << "";
        QTest::newRow("Czech") << "language" << 1 << "cs" << "language_name_cs" << "language_name_cs_hint" << "";
    }
    void eachButtonCarriesItsOwnKeysAndSymbol()
    {
        QFETCH(QString, menu);
        QFETCH(int, index);
        QFETCH(QString, id);
        QFETCH(QString, titleKey);
        QFETCH(QString, hintKey);
        QFETCH(QString, icon);
        MenuItems items;
        const QVariantList list = menu == "language" ? items.languageMenuItems() : items.mainMenuItems(menu == "music on");
        // Checked before at(), which needs a valid index: the "close" row reads index 4 and so
        // needs all five main menu items. A mismatch returns from the slot, ending this row only.
        QCOMPARE(list.size(), menu == "language" ? 2 : 5);
        const QVariantMap item = list.at(index).toMap();
        QCOMPARE(item.value("id").toString(), id);
        // value() gives an invalid QVariant for an absent key, and its text is empty. A missing
        // title or hint therefore fails, while the rows expecting "" for the icon accept both an
        // absent entry and an empty one.
        QCOMPARE(item.value("titleKey").toString(), titleKey);
        QCOMPARE(item.value("hintKey").toString(), hintKey);
        QCOMPARE(item.value("icon").toString(), icon);
    }

    // Feeds in the ids that the rows above expect on the buttons, so the two tests together tie
    // each button to its event or language code.
    void eachPressMeansItsOwnStep()
    {
        using Event = MenuItems::ViewEvent;
        MenuItems items;
        QCOMPARE(items.mainMenuEvent("language"), Event::DidTapLanguageSettings);
        QCOMPARE(items.mainMenuEvent("music"), Event::DidTapMusicToggle);
        QCOMPARE(items.mainMenuEvent("reset"), Event::DidTapResetProgress);
        QCOMPARE(items.mainMenuEvent("exit"), Event::DidTapExit);
        QCOMPARE(items.mainMenuEvent("close"), Event::DidTapCloseMenu);
        QCOMPARE(items.languageCode("en"), QStringLiteral("en"));
        QCOMPARE(items.languageCode("cs"), QStringLiteral("cs"));
        // QString compares null and empty as equal, so either one counts as no language. "close"
        // is a main menu id and "de" a language that is not offered.
        QCOMPARE(items.languageCode("close"), QString());
        QCOMPARE(items.languageCode("de"), QString());
    }
};

} // namespace quorvane

// A core application without a GUI is enough, since the test handles only values and opens no
// window.
QTEST_GUILESS_MAIN(quorvane::MenuItemsTest)
#include "MenuItemsTest.moc"
