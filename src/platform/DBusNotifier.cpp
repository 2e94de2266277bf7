/*
 * Sends each notification as an asynchronous D-Bus call and learns its id from the answer. That id
 * goes out with the next call, so the new notification replaces the old one. Two calls made before
 * the first answer arrives both carry the earlier id.
 */
#include "DBusNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QVariantMap>

DBusNotifier::DBusNotifier(const QDBusConnection& bus, QObject* parent) : QObject(parent), bus_(bus) {}

bool DBusNotifier::sessionBusOffered()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists();
}

void DBusNotifier::notify(const std::string& summary, const std::string& body, bool urgent)
{
    if (!bus_.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // The urgency has to travel as a byte, hence the uchar: 1 is normal, 2 critical.
    const QVariantMap hints{
        {QStringLiteral("urgency"), QVariant::fromValue<uchar>(urgent ? 2 : 1)},
        {QStringLiteral("desktop-entry"), QStringLiteral("vadizi")},
    };
    // Order and types must match the Notify signature; the final -1 leaves the expiry time to the
    // service.
    call << QStringLiteral("Vadizi") << shownId_ << QStringLiteral("vadizi") << QString::fromStdString(summary)
         << QString::fromStdString(body) << QStringList() << hints << qint32(-1);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<uint> reply = *w;
        // An error answer keeps the earlier id.
        if (reply.isValid())
            shownId_ = reply.value();
        w->deleteLater();
    });
}
