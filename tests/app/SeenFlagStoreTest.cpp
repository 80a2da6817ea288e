// SPDX-License-Identifier: GPL-3.0-or-later
#include "MissionBriefStore.h"
#include "StartupIntroStore.h"

#include "TemporarySettings.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace quorvane {

// Checks that two stores each remember a "seen" flag under a QSettings key of their own. Two of
// the cases run once per store from one shared table, and the last puts both stores side by side.
// Every row counts on init() having run just before it, since a flag left by an earlier row would
// break the unseen checks.
class SeenFlagStoreTest : public QObject {
    Q_OBJECT

private:
    using MakeStore = std::function<std::unique_ptr<SeenFlagStore>()>;

    testing::TemporarySettings settings_;

    static void addStores()
    {
        // A maker rather than a store: the table is filled before init() runs for a row, and a row
        // needs more than one instance.
        QTest::addColumn<MakeStore>("makeStore");
        QTest::addColumn<QString>("key");
        QTest::newRow("start-up video") << MakeStore([] { return std::make_unique<StartupIntroStore>(); })
                                        << QStringLiteral("HasSeenStartupMnemonicIntro");
        QTest::newRow("mission brief") << MakeStore([] { return std::make_unique<MissionBriefStore>(); })
                                       << QStringLiteral("HasSeenMissionBrief");
    }

private slots:
    void initTestCase() { QVERIFY(settings_.isValid()); }
    void init() { testing::TemporarySettings::clear(); }

    void aMissingKeyReadsNotSeen_data() { addStores(); }
    void aMissingKeyReadsNotSeen()
    {
        QFETCH(MakeStore, makeStore);
        QFETCH(QString, key);
        QVERIFY(!makeStore()->hasSeen());
        QVERIFY(!QSettings().contains(key));
    }

    void markSeenSurvivesANewStoreAndResetWritesFalse_data() { addStores(); }
    void markSeenSurvivesANewStoreAndResetWritesFalse()
    {
        QFETCH(MakeStore, makeStore);
        QFETCH(QString, key);
        const auto store = makeStore();
        QSignalSpy changes(store.get(), &SeenFlagStore::hasSeenChanged);

        store->markSeen();
        // The repeated mark must stay silent: the count below is 1, not 2.
        store->markSeen();
        // Asked of a new store, so the answer cannot come from the first one's memory.
        QVERIFY(makeStore()->hasSeen());
        QCOMPARE(changes.count(), 1);

        store->reset();
        QVERIFY(!makeStore()->hasSeen());
        // Written as false, not removed.
        QVERIFY(QSettings().contains(key));
        // A missing key would also read false here, hence the contains() check before it.
        QCOMPARE(QSettings().value(key).toBool(), false);
        // One change from the first mark, one from the reset.
        QCOMPARE(changes.count(), 2);
    }

    void theTwoFlagsAreIndependent()
    {
        StartupIntroStore intro;
        MissionBriefStore brief;
        intro.markSeen();
        QVERIFY(intro.hasSeen());
        QVERIFY(!brief.hasSeen());
    }
};

} // namespace quorvane

QTEST_GUILESS_MAIN(quorvane::SeenFlagStoreTest)
#include "SeenFlagStoreTest.moc"
