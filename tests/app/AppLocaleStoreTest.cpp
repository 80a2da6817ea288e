// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppLocaleStore.h"

#include "TemporarySettings.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

namespace quorvane {

// Checks that AppLocaleStore keeps an optional language code in step with QSettings, both through
// its C++ setter and through its Qt property. Each test starts from cleared settings, builds its
// own store and compares three things: the code the object reports, the value under the settings
// key, and the number of change signals. The static helpers reach the key without going through
// the store, so a test can plant a value beforehand or inspect what was written.
class AppLocaleStoreTest : public QObject {
    Q_OBJECT

private:
    static QVariant stored() { return QSettings().value(AppLocaleStore::settingsKey); }
    static void store(const QVariant& value) { QSettings().setValue(AppLocaleStore::settingsKey, value); }

    testing::TemporarySettings settings_;

private slots:
    void initTestCase() { QVERIFY(settings_.isValid()); }
    // Qt Test runs this before every test function and every data row, so a value stored by one
    // row cannot reach the next.
    void init() { testing::TemporarySettings::clear(); }

    void startsWithTheStoredChoice_data()
    {
        QTest::addColumn<QVariant>("storedValue");
        QTest::addColumn<bool>("hasChoice");
        QTest::addColumn<QString>("expectedCode");

        // The invalid variant means the key is never written, since the test stores only valid
        // values.
        QTest::newRow("nothing stored") << QVariant() << false << QString();
        QTest::newRow("czech") << QVariant(QStringLiteral("cs")) << true << QStringLiteral("cs");
        QTest::newRow("empty code is kept") << QVariant(QString(QLatin1String(""))) << true << QString();
        // Two entries matter: Qt converts a string list to a string only when it holds exactly
        // one.
        QTest::newRow("not text") << QVariant(QStringList{QStringLiteral("cs"), QStringLiteral("en")}) << false
                                  << QString();
    }

    void startsWithTheStoredChoice()
    {
        QFETCH(QVariant, storedValue);
        QFETCH(bool, hasChoice);
        QFETCH(QString, expectedCode);
        if (storedValue.isValid())
            store(storedValue);

        const AppLocaleStore localeStore;
        QCOMPARE(localeStore.preferredLanguageCode().has_value(), hasChoice);
        // An empty and a null QString compare equal, so only the has_value() check tells an empty
        // code from no choice.
        QCOMPARE(localeStore.preferredLanguageCode().value_or(QString()), expectedCode);
    }

    void choiceSurvivesARestart()
    {
        {
            AppLocaleStore localeStore;
            localeStore.setPreferredLanguageCode(QStringLiteral("cs"));
        }
        // The first store is already destroyed here, so the code can only come from the settings.
        const AppLocaleStore restarted;
        QCOMPARE(restarted.preferredLanguageCode(), std::optional<QString>(QStringLiteral("cs")));
    }

    void notifiesOncePerChangeAndWritesEveryTime()
    {
        AppLocaleStore localeStore;
        QSignalSpy changed(&localeStore, &AppLocaleStore::preferredLanguageCodeChanged);

        localeStore.setPreferredLanguageCode(QStringLiteral("cs"));
        QCOMPARE(changed.count(), 1);

        // The same code again is written back but is no change.
        store(QStringLiteral("en"));
        localeStore.setPreferredLanguageCode(QStringLiteral("cs"));
        QCOMPARE(changed.count(), 1);
        // Without the "en" planted above, "cs" would still be there from the first call and would
        // prove no second write.
        QCOMPARE(stored(), QVariant(QStringLiteral("cs")));

        localeStore.setPreferredLanguageCode(QStringLiteral("en"));
        QCOMPARE(changed.count(), 2);

        localeStore.setPreferredLanguageCode(std::nullopt);
        QCOMPARE(changed.count(), 3);
        QVERIFY(!QSettings().contains(AppLocaleStore::settingsKey));

        localeStore.setPreferredLanguageCode(std::nullopt);
        QCOMPARE(changed.count(), 3);
    }

    // No choice and an empty code are different stored states.
    void emptyCodeIsAChangeFromNoChoice()
    {
        AppLocaleStore localeStore;
        QSignalSpy changed(&localeStore, &AppLocaleStore::preferredLanguageCodeChanged);
        localeStore.setPreferredLanguageCode(QString(QLatin1String("")));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(stored(), QVariant(QString(QLatin1String(""))));
    }

    void propertyWritesAndResetsFromQml()
    {
        AppLocaleStore localeStore;
        QSignalSpy changed(&localeStore, &AppLocaleStore::preferredLanguageCodeChanged);

        // setProperty() returns true only for a declared property, not for a dynamic one made on
        // the spot.
        QVERIFY(localeStore.setProperty("preferredLanguageCode", QStringLiteral("cs")));
        QCOMPARE(localeStore.preferredLanguageCode(), std::optional<QString>(QStringLiteral("cs")));

        const QMetaObject* meta = localeStore.metaObject();
        const QMetaProperty property = meta->property(meta->indexOfProperty("preferredLanguageCode"));
        // reset() returns false if the property declares no RESET function.
        QVERIFY(property.reset(&localeStore));
        QCOMPARE(localeStore.preferredLanguageCode(), std::nullopt);
        QCOMPARE(localeStore.property("preferredLanguageCode").toString(), QString());
        // One signal for the write, one for the reset.
        QCOMPARE(changed.count(), 2);
    }
};

} // namespace quorvane

QTEST_GUILESS_MAIN(quorvane::AppLocaleStoreTest)
#include "AppLocaleStoreTest.moc"
