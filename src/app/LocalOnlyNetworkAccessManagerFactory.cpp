// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocalOnlyNetworkAccessManagerFactory.h"

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace quorvane {
namespace {

// Finished and failed from the start. Its signals come from the event loop,
// since callers connect to a reply only after they get it.
class RefusedReply : public QNetworkReply {
public:
    RefusedReply(QNetworkAccessManager::Operation operation, const QNetworkRequest& request, QObject* parent)
        : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(operation);
        QNetworkReply::open(QIODevice::ReadOnly);
        setError(ContentAccessDenied,
                 QStringLiteral("The game makes no network requests: %1 refused").arg(request.url().toDisplayString()));
        setFinished(true);
        QMetaObject::invokeMethod(
            this,
            [this] {
                emit errorOccurred(ContentAccessDenied);
                emit finished();
            },
            Qt::QueuedConnection);
    }

    void abort() override {}

protected:
    qint64 readData(char*, qint64) override { return -1; }
};

class LocalOnlyNetworkAccessManager : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request, QIODevice* outgoingData) override
    {
        // QUrl keeps schemes in lower case.
        const QString scheme = request.url().scheme();
        if (scheme == QLatin1String("file") || scheme == QLatin1String("qrc"))
            return QNetworkAccessManager::createRequest(operation, request, outgoingData);
        return new RefusedReply(operation, request, this);
    }
};

} // namespace

QNetworkAccessManager* LocalOnlyNetworkAccessManagerFactory::create(QObject* parent)
{
    return new LocalOnlyNetworkAccessManager(parent);
}

} // namespace quorvane
