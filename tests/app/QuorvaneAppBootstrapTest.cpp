// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneAppBootstrap.h"

#include "TemporarySettings.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace quorvane {

// Checks what QuorvaneAppBootstrap::create yields from environment values and a settings
// dictionary: null for a test host, otherwise a bootstrap whose configuration and score service
// agree. Before each test function and data row, init() clears the preferences and points
// XDG_DATA_HOME into the temporary home. That home is shared and not emptied between tests, so the
// test expecting it empty is declared first, Qt Test running slots in declaration order.
class QuorvaneAppBootstrapTest : public QObject {
    Q_OBJECT

private:
    testing::TemporarySettings settings;
    QTemporaryDir home;

    // Every file and folder under the temporary home, as relative paths.
    QStringList everythingInHome() const
    {
        QStringList names;
        const QDir root(home.path());
        // A lambda cannot name itself, so it receives itself as self; the recursion also needs the
        // spelled-out return type.
        const auto walk = [&](auto&& self, const QDir& dir) -> void {
            // Without NoDotAndDotDot the walk would descend into "." endlessly; Hidden makes
            // dot-files count too.
            for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
                names.append(root.relativeFilePath(entry.filePath()));
                if (entry.isDir())
                    self(self, QDir(entry.filePath()));
            }
        };
        walk(walk, root);
        return names;
    }

private slots:
    void init()
    {
        testing::TemporarySettings::clear();
        // The data folder is named here but not created, so its mere appearance would show up in
        // everythingInHome().
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    }

    // A test host gets nothing: no preference read into a store and written
    // back, no progress or score file, no score service.
    void aTestHostTouchesNoPreferenceAndNoFile()
    {
        const auto bootstrap = QuorvaneAppBootstrap::create(
            {{AppRuntimeConfiguration::testHostKey, "/tmp/host.xctestconfiguration"}}, {});
        QVERIFY(!bootstrap);
        QCOMPARE(QSettings().allKeys(), QStringList());
        QCOMPARE(everythingInHome(), QStringList());
    }

    void theScoreServiceExistsOnlyWhenEnabled_data()
    {
        QTest::addColumn<QString>("environmentValue");
        QTest::addColumn<bool>("dictionaryValue");
        QTest::addColumn<bool>("expected");
        QTest::newRow("default") << QString() << true << true;
        // The padded word must still be recognised, and it outweighs the dictionary's true.
        QTest::newRow("environment says NO") << QStringLiteral(" NO ") << true << false;
        QTest::newRow("dictionary says false") << QString() << false << false;
        QTest::newRow("unknown word, dictionary decides") << QStringLiteral("off") << false << false;
    }

    void theScoreServiceExistsOnlyWhenEnabled()
    {
        QFETCH(QString, environmentValue);
        QFETCH(bool, dictionaryValue);
        QFETCH(bool, expected);
        EnvironmentValues environment;
        // A null string, as in the "default" row, leaves the variable unset; an empty one would
        // set it.
        if (!environmentValue.isNull())
            environment.emplace(AppRuntimeConfiguration::gameCenterEnabledKey, environmentValue.toStdString());
        const auto bootstrap = QuorvaneAppBootstrap::create(
            environment, {{AppRuntimeConfiguration::gameCenterEnabledKey, dictionaryValue}});
        // QVERIFY returns on failure, so the dereferences below never meet a null bootstrap.
        QVERIFY(bootstrap);
        QCOMPARE(bootstrap->configuration().gameCenterEnabled, expected);
        QCOMPARE(bootstrap->gameCenter() != nullptr, expected);
    }
};

} // namespace quorvane

QTEST_MAIN(quorvane::QuorvaneAppBootstrapTest)
#include "QuorvaneAppBootstrapTest.moc"
