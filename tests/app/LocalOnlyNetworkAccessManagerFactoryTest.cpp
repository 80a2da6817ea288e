// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocalOnlyNetworkAccessManagerFactory.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace quorvane {

class LocalOnlyNetworkAccessManagerFactoryTest : public QObject {
    Q_OBJECT

private:
    // Stands for any server: a request that got out would connect here.
    QTcpServer listener_;
    QTemporaryDir folder_;
    LocalOnlyNetworkAccessManagerFactory factory_;

private slots:
    void initTestCase()
    {
        QVERIFY(listener_.listen(QHostAddress::LocalHost));
        QVERIFY(folder_.isValid());
    }

    void otherAddressesAreRefusedWithoutAConnection_data()
    {
        QTest::addColumn<QString>("address");
        const QString hostAndPort = QStringLiteral("127.0.0.1:") + QString::number(listener_.serverPort());
        QTest::newRow("http") << QStringLiteral("http://") + hostAndPort + QStringLiteral("/probe.png");
        QTest::newRow("https") << QStringLiteral("https://") + hostAndPort + QStringLiteral("/probe.png");
        QTest::newRow("scheme in capitals") << QStringLiteral("HTTP://") + hostAndPort + QStringLiteral("/probe.png");
    }

    void otherAddressesAreRefusedWithoutAConnection()
    {
        QFETCH(QString, address);
        const std::unique_ptr<QNetworkAccessManager> manager(factory_.create(nullptr));
        QNetworkReply* reply = manager->get(QNetworkRequest(QUrl(address)));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QSignalSpy failed(reply, &QNetworkReply::errorOccurred);
        QTRY_VERIFY(!finished.isEmpty() || listener_.hasPendingConnections());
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
        QFile resource(QStringLiteral(":/images/cover.png"));
        QVERIFY(resource.open(QIODevice::ReadOnly));
        const QByteArray cover = resource.readAll();
        QVERIFY(!cover.isEmpty());

        const std::unique_ptr<QNetworkAccessManager> manager(factory_.create(nullptr));
        for (const auto& [address, contents] : {std::pair{QUrl::fromLocalFile(file.fileName()), QByteArray("kept")},
                                                std::pair{QUrl(QStringLiteral("qrc:/images/cover.png")), cover}}) {
            QNetworkReply* reply = manager->get(QNetworkRequest(address));
            QSignalSpy finished(reply, &QNetworkReply::finished);
            QTRY_COMPARE(finished.count(), 1);
            QCOMPARE(reply->error(), QNetworkReply::NoError);
            QCOMPARE(reply->readAll(), contents);
        }
    }
};

} // namespace quorvane

QTEST_MAIN(quorvane::LocalOnlyNetworkAccessManagerFactoryTest)
#include "LocalOnlyNetworkAccessManagerFactoryTest.moc"
