// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocalizedResource.h"

#include "AppLocaleStore.h"
#include "TemporarySettings.h"

#include <QSignalSpy>
#include <QTest>

namespace quorvane {

// Checks that a LocalizedResource follows the language held by the store it is built on, through
// string() as well as the texts() map, and that it signals only when the texts differ. The cases
// change the store alone, so each change has to reach the localizer from there. Settings are
// cleared before each case, so a language chosen in one does not carry into the next.
class LocalizedResourceTest : public QObject {
    Q_OBJECT

private:
    testing::TemporarySettings settings_;

private slots:
    void initTestCase() { QVERIFY(settings_.isValid()); }
    void init() { testing::TemporarySettings::clear(); }

    void textsFollowTheChosenLanguage()
    {
        AppLocaleStore localeStore;
        localeStore.setPreferredLanguageCode(QStringLiteral("cs"));
        const LocalizedResource localizer(localeStore);
        QCOMPARE(localizer.string(L10n::commonNextLevel), QStringLiteral("Další úroveň"));
        QCOMPARE(localizer.texts().value(QStringLiteral("common_next_level")).toString(),
                 QStringLiteral("Další úroveň"));

        localeStore.setPreferredLanguageCode(QStringLiteral("en"));
        QCOMPARE(localizer.string(L10n::commonNextLevel), QStringLiteral("Next level"));
        QCOMPARE(localizer.texts().value(QStringLiteral("common_next_level")).toString(),
                 QStringLiteral("Next level"));
        // The map must hold one entry per text, so a key left out fails here even though the one
        // looked up above is present.
        QCOMPARE(localizer.texts().size(), qsizetype(l10nCaseCount));
    }

    void noChoiceAndAnEmptyChoiceFollowTheSystem()
    {
        AppLocaleStore localeStore;
        const LocalizedResource localizer(localeStore);
        // The expected text is looked up without a language rather than written out, since it
        // depends on the machine's own.
        const QString systemText = QString::fromStdString(localizedString("common_replay", std::nullopt));
        QCOMPARE(localizer.string(L10n::commonReplay), systemText);

        localeStore.setPreferredLanguageCode(QString(QLatin1String("")));
        QCOMPARE(localizer.string(L10n::commonReplay), systemText);
    }

    void signalsOnlyWhenTheTextsChange()
    {
        AppLocaleStore localeStore;
        localeStore.setPreferredLanguageCode(QStringLiteral("en"));
        const LocalizedResource localizer(localeStore);
        QSignalSpy changed(&localizer, &LocalizedResource::textsChanged);

        localeStore.setPreferredLanguageCode(QStringLiteral("en"));
        // The code differs from "en" but leads to the same texts, so the count stays at 0.
        localeStore.setPreferredLanguageCode(QStringLiteral("en_GB"));
        QCOMPARE(changed.count(), 0);

        // From here the count goes to 1 for Czech, stays at 1 for its regional code and reaches 2
        // on the return to English.
        localeStore.setPreferredLanguageCode(QStringLiteral("cs"));
        QCOMPARE(changed.count(), 1);
        localeStore.setPreferredLanguageCode(QStringLiteral("cs-CZ"));
        QCOMPARE(changed.count(), 1);
        localeStore.setPreferredLanguageCode(QStringLiteral("en"));
        QCOMPARE(changed.count(), 2);
    }
};

} // namespace quorvane

QTEST_GUILESS_MAIN(quorvane::LocalizedResourceTest)
#include "LocalizedResourceTest.moc"
