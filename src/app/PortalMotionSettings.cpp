// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortalMotionSettings.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QMap>
#include <QVariantMap>

namespace quorvane {
namespace {

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interface = QStringLiteral("org.freedesktop.portal.Settings");
// The namespaces of the keys DesktopMotionSettings takes.
const QStringList motionNamespaces = {QStringLiteral("org.gnome.desktop.interface"),
                                      QStringLiteral("org.freedesktop.appearance"),
                                      QStringLiteral("org.kde.kdeglobals.KDE")};
// A running portal answers in milliseconds; one that is absent is reported
// by the bus at once. This bounds the wait for one that is slow to start,
// whose answer then comes through the registration watch.
constexpr int startupReadTimeoutMs = 1000;

QDBusMessage readAllMessage()
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("ReadAll"));
    message << motionNamespaces;
    return message;
}

DesktopSettingValue settingValue(QVariant value)
{
    // Some portals wrap a value in more than one variant.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return std::int64_t(value.toLongLong());
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QString:
        return value.toString().toStdString();
    default:
        return std::monostate();
    }
}

} // namespace

PortalMotionSettings::PortalMotionSettings(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , bus_(std::move(bus))
    , portalWatcher_(service, bus_, QDBusServiceWatcher::WatchForRegistration)
{
    if (!bus_.isConnected())
        return;
    qDBusRegisterMetaType<QMap<QString, QVariantMap>>();
    // The bus connection finds the slot's argument types by name, which
    // Qt knows only once the type is registered; unknown, the connect fails.
    qRegisterMetaType<QDBusVariant>();
    // Listening first, so no change falls between the read and the listening.
    bus_.connect(service, path, interface, QStringLiteral("SettingChanged"), this,
                 SLOT(settingChanged(QString, QString, QDBusVariant)));
    connect(&portalWatcher_, &QDBusServiceWatcher::serviceRegistered, this, &PortalMotionSettings::readAllAsync);
    const QDBusMessage reply = bus_.call(readAllMessage(), QDBus::Block, startupReadTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        takeAll(reply);
}

void PortalMotionSettings::readAllAsync()
{
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(readAllMessage()), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        if (!finished->isError())
            takeAll(finished->reply());
    });
}

void PortalMotionSettings::takeAll(const QDBusMessage& reply)
{
    // a{sa{sv}}: namespace to key to value. A key the portal leaves out is unsaid.
    const auto all = qdbus_cast<QMap<QString, QVariantMap>>(reply.arguments().value(0));
    DesktopMotionSettings read;
    for (auto nameSpace = all.cbegin(); nameSpace != all.cend(); ++nameSpace)
        for (auto key = nameSpace->cbegin(); key != nameSpace->cend(); ++key)
            read.takePortalSetting(nameSpace.key().toStdString(), key.key().toStdString(), settingValue(key.value()));
    replace(read);
}

void PortalMotionSettings::settingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value)
{
    DesktopMotionSettings changed = settings_;
    if (changed.takePortalSetting(nameSpace.toStdString(), key.toStdString(), settingValue(value.variant())))
        replace(changed);
}

void PortalMotionSettings::replace(const DesktopMotionSettings& settings)
{
    if (settings == settings_)
        return;
    settings_ = settings;
    emit changed();
}

} // namespace quorvane
