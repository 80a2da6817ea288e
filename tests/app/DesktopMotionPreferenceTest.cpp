// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's wish for less motion as the game reads and follows it: the
// settings portal, played by a stand-in on this test's private session bus,
// and KDE's kdeglobals in a temporary configuration folder.
#include "DesktopMotionPreference.h"
#include "support/WaitBound.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <cstdio>

namespace quorvane {
namespace {

const QString gnomeAnimations = QStringLiteral("org.gnome.desktop.interface enable-animations b ");
const QString reducedMotion = QStringLiteral("org.freedesktop.appearance reduced-motion u ");
const QString kdeFactor = QStringLiteral("org.kde.kdeglobals.KDE AnimationDurationFactor d ");

// The stand-in portal in its own process, started with some settings.
class FakePortal {
public:
    explicit FakePortal(const QString& settings = {})
    {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(QUORVANE_FAKE_SETTINGS_PORTAL), settings.split(' ', Qt::SkipEmptyParts));
    }
    ~FakePortal()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000))
            process_.kill();
        process_.waitForFinished();
    }

    // Once it owns the portal's name on the bus.
    bool ready() { return process_.waitForStarted(testing::waitMilliseconds()) && nextLine() == "ready"; }
    // Changes one setting, which it announces.
    bool tell(const QString& setting)
    {
        process_.write((setting + QLatin1Char('\n')).toUtf8());
        return nextLine() == "ok";
    }

private:
    QByteArray nextLine()
    {
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(testing::waitMilliseconds()))
                return {};
        return process_.readLine().trimmed();
    }

    QProcess process_;
};

QString kdeGlobals(const QString& factor)
{
    return QStringLiteral("[General]\nfont=Sans\n\n[KDE]\nAnimationDurationFactor=%1\n").arg(factor);
}

bool write(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) == text.toUtf8().size();
}

class DesktopMotionPreferenceTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir config;
    QTemporaryDir systemConfig;
    QString file() const { return config.filePath(QStringLiteral("kdeglobals")); }

    int connections = 0;

    // A connection of its own to the session bus for each case, so that
    // nothing an earlier case's portal did on the bus reaches this one.
    QDBusConnection freshBus()
    {
        return QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                             QStringLiteral("case %1").arg(++connections));
    }

    static bool hasBus() { return QDBusConnection::sessionBus().isConnected(); }

private slots:
    void initTestCase()
    {
        QVERIFY(config.isValid() && systemConfig.isValid());
        // Only the files this test writes: none from the machine's desktop.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(systemConfig.path()));
    }

    void cleanup() { QFile::remove(file()); }

    void followsThePortal_data()
    {
        QTest::addColumn<QString>("atStart");
        QTest::addColumn<bool>("reducedAtStart");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("reducedAfter");
        QTest::newRow("says nothing, then GNOME turns animations off")
            << QString() << false << gnomeAnimations + "false" << true;
        QTest::newRow("GNOME animations off, then on") << gnomeAnimations + "false" << true << gnomeAnimations + "true"
                                                       << false;
        QTest::newRow("GNOME animations on, then the standard key asks for less")
            << gnomeAnimations + "true" << false << reducedMotion + "1" << true;
        QTest::newRow("the standard key asks for less, then has no preference")
            << reducedMotion + "1" << true << reducedMotion + "0" << false;
        QTest::newRow("KDE's factor 0, then 1") << kdeFactor + "0" << true << kdeFactor + "1" << false;
    }

    void followsThePortal()
    {
        if (!hasBus())
            QSKIP("No session bus: the test command runs this test on a private one.");
        QFETCH(QString, atStart);
        QFETCH(bool, reducedAtStart);
        QFETCH(QString, change);
        QFETCH(bool, reducedAfter);
        FakePortal portal(atStart);
        QVERIFY(portal.ready());

        DesktopMotionPreference preference(freshBus(), nullptr);
        QCOMPARE(preference.reduceMotion(), reducedAtStart);
        QSignalSpy changes(&preference, &DesktopMotionPreference::reduceMotionChanged);
        QVERIFY(portal.tell(change));
        QUORVANE_TRY_COMPARE(preference.reduceMotion(), reducedAfter);
        QCOMPARE(changes.count(), 1);
    }

    // A portal that comes onto the bus after the game started, as one
    // started on demand does.
    void aPortalThatComesLaterIsRead()
    {
        if (!hasBus())
            QSKIP("No session bus: the test command runs this test on a private one.");
        DesktopMotionPreference preference(freshBus(), nullptr);
        QVERIFY(!preference.reduceMotion());
        FakePortal portal(gnomeAnimations + "false");
        QVERIFY(portal.ready());
        QUORVANE_TRY_VERIFY(preference.reduceMotion());
    }

    void followsKdeGlobals_data()
    {
        // Each step: how the file changes ("create", "rewrite", "rename"
        // over it as KDE saves, "remove") and with which factor; every step
        // turns the preference over.
        QTest::addColumn<QString>("factorAtStart");
        QTest::addColumn<bool>("reducedAtStart");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("the file appears") << QString() << false
                                          << QStringList{QStringLiteral("create 0"), QStringLiteral("rewrite 1")};
        QTest::newRow("rewritten in place") << QStringLiteral("1") << false
                                            << QStringList{QStringLiteral("rewrite 0"), QStringLiteral("rewrite 1")};
        QTest::newRow("replaced by a renamed file") << QStringLiteral("0") << true
                                                    << QStringList{QStringLiteral("rename 1"), QStringLiteral("rewrite 0")};
        QTest::newRow("removed") << QStringLiteral("0") << true
                                 << QStringList{QStringLiteral("remove -"), QStringLiteral("create 0")};
    }

    void followsKdeGlobals()
    {
        QFETCH(QString, factorAtStart);
        QFETCH(bool, reducedAtStart);
        QFETCH(QStringList, steps);
        if (!factorAtStart.isEmpty())
            QVERIFY(write(file(), kdeGlobals(factorAtStart)));

        // No bus: only the files speak.
        DesktopMotionPreference preference(QDBusConnection(QStringLiteral("no bus")), nullptr);
        QCOMPARE(preference.reduceMotion(), reducedAtStart);
        bool reduced = reducedAtStart;
        for (const QString& step : steps) {
            const QString how = step.section(' ', 0, 0), factor = step.section(' ', 1, 1);
            QSignalSpy changes(&preference, &DesktopMotionPreference::reduceMotionChanged);
            if (how == QLatin1String("rename")) {
                const QString fresh = config.filePath(QStringLiteral("kdeglobals.new"));
                QVERIFY(write(fresh, kdeGlobals(factor)));
                QVERIFY(::rename(QFile::encodeName(fresh), QFile::encodeName(file())) == 0);
            } else if (how == QLatin1String("remove")) {
                QVERIFY(QFile::remove(file()));
            } else {
                QVERIFY(write(file(), kdeGlobals(factor)));
            }
            reduced = !reduced;
            QUORVANE_TRY_COMPARE(preference.reduceMotion(), reduced);
            QCOMPARE(changes.count(), 1);
        }
    }

    // Opening a named pipe waits for a writer: the game must not.
    void aPipeInPlaceOfKdeGlobalsIsNotWaitedFor()
    {
        QCOMPARE(::mkfifo(QFile::encodeName(file()).constData(), 0600), 0);
        const DesktopMotionPreference preference(QDBusConnection(QStringLiteral("no bus")), nullptr);
        QVERIFY(!preference.reduceMotion());
    }
};

} // namespace
} // namespace quorvane

QTEST_GUILESS_MAIN(quorvane::DesktopMotionPreferenceTest)
#include "DesktopMotionPreferenceTest.moc"
