// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QQmlNetworkAccessManagerFactory>

namespace quorvane {

// The game needs no network. The managers this factory makes for a QML engine
// load local files and compiled-in resources and refuse every other URL with
// ContentAccessDenied, without a connection being tried: an address that came
// in with a text or a file can never make the game reach out. create() may run
// on any of the engine's threads; the factory holds no state.
class LocalOnlyNetworkAccessManagerFactory : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager* create(QObject* parent) override;
};

} // namespace quorvane
