// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the desktop's settings portal on a private session bus:
// it owns org.freedesktop.portal.Desktop, answers ReadAll from the settings
// it was told and announces each one told later through SettingChanged.
//
// Its arguments, four by four, are the settings it starts with:
// <namespace> <key> <type> <value>, with type b (true/false), u, d or s.
// Told more on standard input, a line each in the same form, it answers
// "ok" once the setting is in place and announced. It writes "ready" once it
// owns its name.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QMap>
#include <QSocketNotifier>
#include <QVariantMap>

#include <cstdio>
#include <unistd.h>

namespace {

using SettingsByNamespace = QMap<QString, QVariantMap>;

class FakeSettingsPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    void set(const QString& nameSpace, const QString& key, const QVariant& value, bool announce)
    {
        settings_[nameSpace].insert(key, value);
        if (announce)
            emit SettingChanged(nameSpace, key, QDBusVariant(value));
    }

public slots:
    SettingsByNamespace ReadAll(const QStringList& namespaces)
    {
        SettingsByNamespace asked;
        for (const QString& nameSpace : namespaces)
            if (settings_.contains(nameSpace))
                asked.insert(nameSpace, settings_.value(nameSpace));
        return asked;
    }

signals:
    void SettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    SettingsByNamespace settings_;
};

QVariant valueOf(const QString& type, const QString& text)
{
    if (type == QLatin1String("b"))
        return text == QLatin1String("true");
    if (type == QLatin1String("u"))
        return text.toUInt();
    if (type == QLatin1String("d"))
        return text.toDouble();
    return text;
}

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    qDBusRegisterMetaType<SettingsByNamespace>();
    // The signal's relay looks its argument types up by name.
    qRegisterMetaType<QDBusVariant>();
    FakeSettingsPortal portal;
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (qsizetype first = 0; first + 3 < arguments.size(); first += 4)
        portal.set(arguments[first], arguments[first + 1], valueOf(arguments[first + 2], arguments[first + 3]), false);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
        || !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "fake portal: no session bus to serve on\n");
        return 1;
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[4096];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            // The test closed its end: it is done with the portal.
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, count);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QStringList words = QString::fromUtf8(pending.left(end)).split(QLatin1Char(' '));
            pending.remove(0, end + 1);
            if (words.size() == 4)
                portal.set(words[0], words[1], valueOf(words[2], words[3]), true);
            say(words.size() == 4 ? "ok" : "?");
        }
    });
    say("ready");
    return QCoreApplication::exec();
}

#include "FakeSettingsPortal.moc"
