#include "NetworkManagerWatch.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include <algorithm>
#include <utility>

namespace {

const QString Service = QStringLiteral("org.freedesktop.NetworkManager");
const QString ManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString ManagerInterface = QStringLiteral("org.freedesktop.NetworkManager");
const QString ActiveInterface = QStringLiteral("org.freedesktop.NetworkManager.Connection.Active");
const QString DeviceInterface = QStringLiteral("org.freedesktop.NetworkManager.Device");
const QString Properties = QStringLiteral("org.freedesktop.DBus.Properties");

// A property's value as it comes out of a variant: containers arrive still
// marshalled.
QVariantMap toMap(const QVariant& value)
{
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

QStringList toPaths(const QVariant& value)
{
    QStringList paths;
    if (value.canConvert<QDBusArgument>()) {
        const QDBusArgument argument = value.value<QDBusArgument>();
        if (argument.currentSignature() == QLatin1String("ao"))
            for (const QDBusObjectPath& p : qdbus_cast<QList<QDBusObjectPath>>(argument))
                paths << p.path();
    } else if (value.canConvert<QList<QDBusObjectPath>>()) {
        for (const QDBusObjectPath& p : value.value<QList<QDBusObjectPath>>())
            paths << p.path();
    }
    return paths;
}

} // namespace

NetworkManagerWatch::NetworkManagerWatch(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(std::move(bus))
{
    if (!bus_.isConnected())
        return; // no system bus: no manager, now or later
    // Watch first, then read: a service that starts in between is not missed.
    watcher_ = new QDBusServiceWatcher(Service, bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString& oldOwner, const QString& newOwner) { ownerChanged(oldOwner, newOwner); });
    // Any object of the service: the manager, its active connections, their devices.
    bus_.connect(Service, QString(), Properties, QStringLiteral("PropertiesChanged"), this,
                 SLOT(propertiesChanged(QDBusMessage)));
    bus_.connect(Service, QString(), ActiveInterface, QStringLiteral("StateChanged"), this,
                 SLOT(stateChanged(QDBusMessage)));
    readActiveConnections();
}

void NetworkManagerWatch::ownerChanged(const QString& oldOwner, const QString& newOwner)
{
    if (!oldOwner.isEmpty())
        forget();
    if (!newOwner.isEmpty())
        readActiveConnections();
}

void NetworkManagerWatch::forget()
{
    ++generation_;
    order_.clear();
    active_.clear();
    devices_.clear();
    rebuild();
}

template <typename OnReply>
void NetworkManagerWatch::send(const QDBusMessage& call, OnReply onReply)
{
    auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this, generation = generation_, onReply](QDBusPendingCallWatcher* done) {
                done->deleteLater();
                const QDBusMessage reply = done->reply();
                // No service (yet), an object gone meanwhile, or a service restarted since.
                if (generation != generation_ || reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
                    return;
                onReply(reply.arguments().constFirst());
            });
}

template <typename OnReply>
void NetworkManagerWatch::getAll(const QString& path, const QString& interface, OnReply onReply)
{
    QDBusMessage call = QDBusMessage::createMethodCall(Service, path, Properties, QStringLiteral("GetAll"));
    call << interface;
    send(call, [onReply](const QVariant& properties) { onReply(toMap(properties)); });
}

void NetworkManagerWatch::readActiveConnections()
{
    // A plain Get: of the manager's properties only this one is wanted.
    QDBusMessage call = QDBusMessage::createMethodCall(Service, ManagerPath, Properties, QStringLiteral("Get"));
    call << ManagerInterface << QStringLiteral("ActiveConnections");
    send(call, [this](const QVariant& value) { setActiveConnections(toPaths(value.value<QDBusVariant>().variant())); });
}

void NetworkManagerWatch::setActiveConnections(const QStringList& paths)
{
    order_ = paths;
    for (auto it = active_.begin(); it != active_.end();)
        it = paths.contains(it.key()) ? std::next(it) : active_.erase(it);
    for (const QString& path : paths)
        if (!active_.contains(path)) {
            active_.insert(path, Active{});
            readActive(path);
        }
    rebuild();
}

void NetworkManagerWatch::readActive(const QString& path)
{
    getAll(path, ActiveInterface, [this, path](const QVariantMap& properties) {
        const auto it = active_.find(path);
        if (it == active_.end())
            return; // left the list while its properties were on the way
        it->read = true;
        takeActive(*it, properties);
        rebuild();
    });
}

void NetworkManagerWatch::takeActive(Active& active, const QVariantMap& properties)
{
    if (const auto type = properties.constFind(QStringLiteral("Type")); type != properties.constEnd())
        active.type = type->toString();
    if (const auto state = properties.constFind(QStringLiteral("State")); state != properties.constEnd())
        active.state = state->toUInt();
    if (const auto id = properties.constFind(QStringLiteral("Id")); id != properties.constEnd())
        active.id = id->toString();
    if (const auto devices = properties.constFind(QStringLiteral("Devices")); devices != properties.constEnd()) {
        active.devices = toPaths(*devices);
        for (const QString& device : std::as_const(active.devices))
            if (!devices_.contains(device)) {
                devices_.insert(device, Device{});
                readDevice(device);
            }
    }
}

void NetworkManagerWatch::readDevice(const QString& path)
{
    getAll(path, DeviceInterface, [this, path](const QVariantMap& properties) {
        const auto it = devices_.find(path);
        if (it == devices_.end())
            return;
        it->interface = properties.value(QStringLiteral("Interface")).toString();
        it->ipInterface = properties.value(QStringLiteral("IpInterface")).toString();
        rebuild();
    });
}

void NetworkManagerWatch::propertiesChanged(const QDBusMessage& message)
{
    const QList<QVariant> args = message.arguments();
    if (args.size() < 2)
        return;
    const QString interface = args.at(0).toString();
    const QVariantMap changed = toMap(args.at(1));
    const QStringList invalidated = args.size() > 2 ? args.at(2).toStringList() : QStringList();
    const QString path = message.path();

    if (path == ManagerPath && interface == ManagerInterface) {
        if (const auto list = changed.constFind(QStringLiteral("ActiveConnections")); list != changed.constEnd())
            setActiveConnections(toPaths(*list));
        else if (invalidated.contains(QStringLiteral("ActiveConnections")))
            readActiveConnections();
    } else if (interface == ActiveInterface) {
        const auto it = active_.find(path);
        // One whose first reading is still on the way: that reading is newer.
        if (it == active_.end() || !it->read)
            return;
        takeActive(*it, changed);
        if (!invalidated.isEmpty())
            readActive(path);
        rebuild();
    } else if (interface == DeviceInterface) {
        const auto it = devices_.find(path);
        if (it == devices_.end())
            return;
        if (const auto name = changed.constFind(QStringLiteral("Interface")); name != changed.constEnd())
            it->interface = name->toString();
        if (const auto name = changed.constFind(QStringLiteral("IpInterface")); name != changed.constEnd())
            it->ipInterface = name->toString();
        if (!invalidated.isEmpty())
            readDevice(path);
        rebuild();
    }
}

void NetworkManagerWatch::stateChanged(const QDBusMessage& message)
{
    const auto it = active_.find(message.path());
    if (it == active_.end() || !it->read || message.arguments().isEmpty())
        return;
    it->state = message.arguments().constFirst().toUInt();
    rebuild();
}

void NetworkManagerWatch::rebuild()
{
    for (auto it = devices_.begin(); it != devices_.end();) {
        const bool used = std::any_of(active_.cbegin(), active_.cend(),
                                      [&](const Active& a) { return a.devices.contains(it.key()); });
        it = used ? std::next(it) : devices_.erase(it);
    }

    std::vector<ManagedConnection> connections;
    std::vector<std::string> interfaces;
    std::vector<std::string> ids;
    for (const QString& path : std::as_const(order_)) {
        const auto it = active_.constFind(path);
        if (it == active_.constEnd() || !it->read)
            continue; // not yet known; its reading will tell
        ManagedConnection c{it->type.toStdString(), it->state, {}};
        for (const QString& device : it->devices) {
            const Device d = devices_.value(device);
            for (const QString& name : {d.ipInterface, d.interface})
                if (!name.isEmpty())
                    c.interfaces.push_back(name.toStdString());
        }
        interfaces.insert(interfaces.end(), c.interfaces.begin(), c.interfaces.end());
        connections.push_back(std::move(c));
        ids.push_back(it->id.toStdString());
    }
    if (connections == connections_ && interfaces == interfaces_ && ids == ids_)
        return;
    ids_ = std::move(ids);
    connections_ = std::move(connections);
    interfaces_ = std::move(interfaces);
    if (changed_)
        changed_();
}
