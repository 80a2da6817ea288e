// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocalOnlyNetworkAccessManagerFactory.h"
#include "support/WaitBound.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace quorvane {

// Checks that a manager made by the factory refuses network addresses with an error and without
// connecting to the listener, while file and qrc addresses still yield their contents. The
// listener has to be up first, because its port goes into each address of the data table. The
// refusal case then runs once per row with a manager of its own and watches both the reply and the
// listener, whose queue is emptied between rows.
class LocalOnlyNetworkAccessManagerFactoryTest : public QObject {
    Q_OBJECT

private:
    // Stands for any server on this machine, on every local address: a
    // request that got out to one would connect here. A name that is not
    // local would fail with another error than the refusal.
    QTcpServer listener_;
    QTemporaryDir folder_;
    LocalOnlyNetworkAccessManagerFactory factory_;

private slots:
    void initTestCase()
    {
        // No port is given, so the system picks a free one. Any takes in IPv4 and IPv6 alike,
        // which the 127.0.0.x rows and the [::1] rows both rely on.
        QVERIFY(listener_.listen(QHostAddress::Any));
        QVERIFY(folder_.isValid());
    }

    // A request that got out in one case must not count against the next.
    void cleanup()
    {
        while (listener_.hasPendingConnections())
            delete listener_.nextPendingConnection();
    }

    void otherAddressesAreRefusedWithoutAConnection_data()
    {
        QTest::addColumn<QString>("address");
        const QString port = QString::number(listener_.serverPort());
        const struct {
            const char* row;
            QString address;
        } addresses[] = {
            {"http, loopback", QStringLiteral("http://127.0.0.1:%1/probe.png")},
            {"https, loopback", QStringLiteral("https://127.0.0.1:%1/probe.png")},
            {"http, localhost", QStringLiteral("http://localhost:%1/probe.png")},
            {"https, localhost", QStringLiteral("https://localhost:%1/probe.png")},
            {"http, IPv6 loopback", QStringLiteral("http://[::1]:%1/probe.png")},
            {"https, IPv6 loopback", QStringLiteral("https://[::1]:%1/probe.png")},
            {"http, other loopback address", QStringLiteral("http://127.0.0.2:%1/probe.png")},
            {"https, other loopback address", QStringLiteral("https://127.0.0.2:%1/probe.png")},
            {"http, remote name", QStringLiteral("http://quorvane.invalid:%1/probe.png")},
            {"https, remote name", QStringLiteral("https://quorvane.invalid:%1/probe.png")},
            {"scheme in capitals", QStringLiteral("HTTP://localhost:%1/probe.png")},
            {"ftp", QStringLiteral("ftp://localhost:%1/probe.png")},
        };
        for (const auto& [row, address] : addresses)
            QTest::newRow(row) << address.arg(port);
    }

    void otherAddressesAreRefusedWithoutAConnection()
    {
        QFETCH(QString, address);
        // The null parent leaves the manager to the unique_ptr, which deletes it even when a
        // failed check returns early.
        const std::unique_ptr<QNetworkAccessManager> manager(factory_.create(nullptr));
        QNetworkReply* reply = manager->get(QNetworkRequest(QUrl(address)));
        // The spies can only be attached once get() has returned, so the reply has to signal
        // later, from the event loop. A signal sent inside get() would be missed and the wait
        // below would run out.
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QSignalSpy failed(reply, &QNetworkReply::errorOccurred);
        // Ends on whichever comes first, so a request that got out fails the case at once instead
        // of at the time limit.
        QUORVANE_TRY_VERIFY(!finished.isEmpty() || listener_.hasPendingConnections());
        // A zero timeout polls without blocking. It picks up a connection that arrived together
        // with the finished signal and that the event loop has not handed over yet.
        listener_.waitForNewConnection(0);
        QVERIFY2(!listener_.hasPendingConnections(), "the request reached the listener");
        QCOMPARE(finished.count(), 1);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(reply->error(), QNetworkReply::ContentAccessDenied);
        QCOMPARE(reply->readAll(), QByteArray());
    }

    void localFilesAndResourcesAreServed()
    {
        QFile file(folder_.filePath(QStringLiteral("kept.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
        file.close();
        // Read without the manager, to have something to compare its reply with. The check for
        // emptiness keeps two empty results from passing as a match.
        QFile resource(QStringLiteral(":/images/cover.png"));
        QVERIFY(resource.open(QIODevice::ReadOnly));
        const QByteArray cover = resource.readAll();
        QVERIFY(!cover.isEmpty());

        const std::unique_ptr<QNetworkAccessManager> manager(factory_.create(nullptr));
        for (const auto& [address, contents] : {std::pair{QUrl::fromLocalFile(file.fileName()), QByteArray("kept")},
                                                std::pair{QUrl(QStringLiteral("qrc:/images/cover.png")), cover}}) {
            QNetworkReply* reply = manager->get(QNetworkRequest(address));
            QSignalSpy finished(reply, &QNetworkReply::finished);
            QUORVANE_TRY_COMPARE(finished.count(), 1);
            QCOMPARE(reply->error(), QNetworkReply::NoError);
            QCOMPARE(reply->readAll(), contents);
        }
    }
};

} // namespace quorvane

QTEST_MAIN(quorvane::LocalOnlyNetworkAccessManagerFactoryTest)
#include "LocalOnlyNetworkAccessManagerFactoryTest.moc"
