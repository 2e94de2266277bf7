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
const QString SettingsPath = QStringLiteral("/org/freedesktop/NetworkManager/Settings");
const QString SettingsInterface = QStringLiteral("org.freedesktop.NetworkManager.Settings");
const QString ProfileInterface = QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection");
const QString Properties = QStringLiteral("org.freedesktop.DBus.Properties");

// The service's answers are taken only in the shapes its interfaces give
// them: a bus peer may send anything, and Qt's demarshalling of one shape as
// another is undefined. Any other shape reads as nothing: no property, no
// connection, and so none that is up.
const QString MapSignature = QStringLiteral("a{sv}");
const QString PathsSignature = QStringLiteral("ao");

// A dictionary of variants (a{sv}); containers arrive still marshalled.
QVariantMap toMap(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        const QDBusArgument argument = value.value<QDBusArgument>();
        if (argument.currentSignature() == MapSignature)
            return qdbus_cast<QVariantMap>(argument);
    }
    return {};
}

// A list of object paths (ao).
QStringList toPaths(const QVariant& value)
{
    QStringList paths;
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        const QDBusArgument argument = value.value<QDBusArgument>();
        if (argument.currentSignature() == PathsSignature)
            for (const QDBusObjectPath& p : qdbus_cast<QList<QDBusObjectPath>>(argument))
                paths << p.path();
    }
    return paths;
}

using ProfileSettings = QMap<QString, QVariantMap>;

// A profile's settings (a{sa{sv}}): its "connection" group.
QVariantMap connectionGroup(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        const QDBusArgument argument = value.value<QDBusArgument>();
        if (argument.currentSignature() == QLatin1String("a{sa{sv}}"))
            return qdbus_cast<ProfileSettings>(argument).value(QStringLiteral("connection"));
    }
    return {};
}

// A text (s), or an empty one.
QString toText(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<QString>() ? value.toString() : QString();
}

// An unsigned 32-bit number (u), or 0: no state of an active connection.
uint toState(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<uint>() ? value.toUInt() : 0;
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
    qDBusRegisterMetaType<ProfileSettings>();
    for (const char* name : {"NewConnection", "ConnectionRemoved"})
        bus_.connect(Service, SettingsPath, SettingsInterface, QLatin1String(name), this,
                     SLOT(settingsChanged(QDBusMessage)));
    bus_.connect(Service, QString(), ProfileInterface, QStringLiteral("Updated"), this,
                 SLOT(settingsChanged(QDBusMessage)));
    readActiveConnections();
    readSaved();
}

void NetworkManagerWatch::ownerChanged(const QString& oldOwner, const QString& newOwner)
{
    if (!oldOwner.isEmpty())
        forget();
    if (!newOwner.isEmpty()) {
        readActiveConnections();
        readSaved();
    }
}

void NetworkManagerWatch::forget()
{
    ++generation_;
    order_.clear();
    active_.clear();
    devices_.clear();
    savedOrder_.clear();
    savedPaths_.clear();
    profiles_.clear();
    profileQueue_.clear();
    profilesQueued_.clear();
    profileReads_ = 0;
    rebuild();
    rebuildSaved();
}

// The lambda records generation_ at the time of sending. A call sent at generation 0 whose reply
// comes after forget made it 1 is ignored. On an error onReply is not run at all, whereas an
// answer of the wrong shape runs it with an empty value. Callers pass non-empty signatures, so a
// match also guarantees that there is a first argument to take.
template <typename OnReply>
void NetworkManagerWatch::send(const QDBusMessage& call, const QString& signature, OnReply onReply)
{
    auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this, generation = generation_, signature, onReply](QDBusPendingCallWatcher* done) {
                done->deleteLater();
                const QDBusMessage reply = done->reply();
                // No service (yet), an object gone meanwhile, or a service restarted since.
                if (generation != generation_ || reply.type() != QDBusMessage::ReplyMessage)
                    return;
                // An answer of another shape holds nothing.
                onReply(reply.signature() == signature ? reply.arguments().constFirst() : QVariant());
            });
}

template <typename OnReply>
void NetworkManagerWatch::getAll(const QString& path, const QString& interface, OnReply onReply)
{
    QDBusMessage call = QDBusMessage::createMethodCall(Service, path, Properties, QStringLiteral("GetAll"));
    call << interface;
    send(call, MapSignature, [onReply](const QVariant& properties) { onReply(toMap(properties)); });
}

void NetworkManagerWatch::readActiveConnections()
{
    // A plain Get: of the manager's properties only this one is wanted.
    QDBusMessage call = QDBusMessage::createMethodCall(Service, ManagerPath, Properties, QStringLiteral("Get"));
    call << ManagerInterface << QStringLiteral("ActiveConnections");
    // Get wraps its result in a variant, which has to be opened before the path list inside can be
    // checked. An answer of the wrong shape gives an empty list here and so clears the
    // connections.
    send(call, QStringLiteral("v"),
         [this](const QVariant& value) { setActiveConnections(toPaths(value.value<QDBusVariant>().variant())); });
}

// Brings active_ in line with the new list while keeping what is already known. With A and B known
// and a new list of B and C, A is erased, B keeps its properties, and C gets a blank entry and a
// reading.
void NetworkManagerWatch::setActiveConnections(const QStringList& paths)
{
    order_ = paths;
    for (auto it = active_.begin(); it != active_.end();)
        it = paths.contains(it.key()) ? std::next(it) : active_.erase(it);
    for (const QString& path : paths)
        if (!active_.contains(path)) {
            // The blank entry must be there before the reply comes, since readActive ignores paths
            // it cannot find. Its read flag is still false, so rebuild leaves it out for now.
            active_.insert(path, Active{});
            readActive(path);
        }
    // Publishes departures at once, without waiting for the readings of new connections.
    rebuild();
}

void NetworkManagerWatch::readActive(const QString& path)
{
    getAll(path, ActiveInterface, [this, path](const QVariantMap& properties) {
        // Looked up afresh by path, because active_ may have changed while the call was under way
        // and an iterator kept from before could be invalid.
        const auto it = active_.find(path);
        if (it == active_.end())
            return; // left the list while its properties were on the way
        // A reading is the whole connection: one of another shape leaves nothing of it.
        *it = Active{true, {}, {}, 0, {}};
        takeActive(*it, properties);
        rebuild();
    });
}

// Serves full readings and partial changes alike: a property missing from the map keeps its value,
// while one present with the wrong type is reset to empty or 0. A map holding just State therefore
// leaves type, id and devices alone.
void NetworkManagerWatch::takeActive(Active& active, const QVariantMap& properties)
{
    if (const auto type = properties.constFind(QStringLiteral("Type")); type != properties.constEnd())
        active.type = toText(*type);
    if (const auto state = properties.constFind(QStringLiteral("State")); state != properties.constEnd())
        active.state = toState(*state);
    if (const auto id = properties.constFind(QStringLiteral("Id")); id != properties.constEnd())
        active.id = toText(*id);
    if (const auto devices = properties.constFind(QStringLiteral("Devices")); devices != properties.constEnd()) {
        active.devices = toPaths(*devices);
        for (const QString& device : std::as_const(active.devices))
            if (!devices_.contains(device)) {
                // Inserted before its reading, so that a device shared by two connections is asked
                // for once and the reply finds its entry.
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
        // A full reading replaces both names; a property it lacks becomes an empty name.
        it->interface = toText(properties.value(QStringLiteral("Interface")));
        it->ipInterface = toText(properties.value(QStringLiteral("IpInterface")));
        rebuild();
    });
}

void NetworkManagerWatch::propertiesChanged(const QDBusMessage& message)
{
    // Of any other shape it is no such signal.
    if (message.signature() != QLatin1String("sa{sv}as"))
        return;
    // The signature check above guarantees three arguments, so the fixed indexes below are in
    // range.
    const QList<QVariant> args = message.arguments();
    const QString interface = args.at(0).toString();
    const QVariantMap changed = toMap(args.at(1));
    const QStringList invalidated = args.at(2).toStringList();
    const QString path = message.path();

    if (path == ManagerPath && interface == ManagerInterface) {
        // The signal either carries the new list or merely names the property as invalidated; in
        // the second case the value has to be fetched.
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
        // Invalidated properties come without values, so the whole connection is read again; the
        // values that did come are already applied.
        if (!invalidated.isEmpty())
            readActive(path);
        rebuild();
    } else if (interface == DeviceInterface) {
        // Devices have no read flag: a change that comes before the first reading is applied, then
        // replaced by that reading.
        const auto it = devices_.find(path);
        if (it == devices_.end())
            return;
        if (const auto name = changed.constFind(QStringLiteral("Interface")); name != changed.constEnd())
            it->interface = toText(*name);
        if (const auto name = changed.constFind(QStringLiteral("IpInterface")); name != changed.constEnd())
            it->ipInterface = toText(*name);
        if (!invalidated.isEmpty())
            readDevice(path);
        rebuild();
    }
}

void NetworkManagerWatch::stateChanged(const QDBusMessage& message)
{
    const auto it = active_.find(message.path());
    if (it == active_.end() || !it->read || message.signature() != QLatin1String("uu"))
        return;
    // The first of the two numbers is taken as the new state; the second is not used.
    it->state = toState(message.arguments().constFirst());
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
    QStringList paths;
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
        paths << path;
    }
    paths_ = paths;
    if (connections == connections_ && interfaces == interfaces_ && ids == ids_)
        return;
    ids_ = std::move(ids);
    connections_ = std::move(connections);
    interfaces_ = std::move(interfaces);
    if (changed_)
        changed_();
}

QString NetworkManagerWatch::pathAt(std::size_t index) const
{
    return index < static_cast<std::size_t>(paths_.size()) ? paths_.at(static_cast<qsizetype>(index)) : QString();
}

void NetworkManagerWatch::readSaved()
{
    QDBusMessage call = QDBusMessage::createMethodCall(Service, SettingsPath, SettingsInterface,
                                                       QStringLiteral("ListConnections"));
    send(call, PathsSignature, [this](const QVariant& value) {
        QStringList paths;
        if (value.metaType() == QMetaType::fromType<QDBusArgument>())
            paths = toPaths(value);
        savedOrder_ = paths;
        savedPaths_ = QSet<QString>(paths.cbegin(), paths.cend());
        for (auto it = profiles_.begin(); it != profiles_.end();)
            it = savedPaths_.contains(it.key()) ? std::next(it) : profiles_.erase(it);
        for (const QString& path : std::as_const(paths))
            if (!profiles_.contains(path))
                readProfile(path);
        rebuildSaved();
    });
}

void NetworkManagerWatch::readProfile(const QString& path)
{
    if (!profilesQueued_.contains(path)) {
        profilesQueued_.insert(path);
        profileQueue_ << path;
    }
    readProfiles();
}

// A bus lets one connection wait for a bounded number of replies (128 by
// default) and refuses calls past it: with hundreds of profiles saved, only
// a few reads are out at a time, the next sent as each answer comes. The
// list is made again once a batch is read, not at every answer.
void NetworkManagerWatch::readProfiles()
{
    while (profileReads_ < MostProfileReads && !profileQueue_.isEmpty()) {
        const QString path = profileQueue_.takeFirst();
        profilesQueued_.remove(path);
        ++profileReads_;
        const QDBusMessage call =
            QDBusMessage::createMethodCall(Service, path, ProfileInterface, QStringLiteral("GetSettings"));
        auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
        connect(pending, &QDBusPendingCallWatcher::finished, this,
                [this, generation = generation_, path](QDBusPendingCallWatcher* done) {
                    done->deleteLater();
                    if (generation != generation_)
                        return;
                    --profileReads_;
                    const QDBusMessage reply = done->reply();
                    // A profile deleted meanwhile answers with an error, and
                    // leaves the list; one of another shape holds nothing.
                    if (reply.type() == QDBusMessage::ReplyMessage && savedPaths_.contains(path)) {
                        const QVariantMap group = connectionGroup(
                            reply.signature() == QLatin1String("a{sa{sv}}") ? reply.arguments().constFirst() : QVariant());
                        profiles_.insert(path, {toText(group.value(QStringLiteral("id"))).toStdString(),
                                                toText(group.value(QStringLiteral("type"))).toStdString()});
                    }
                    readProfiles();
                    if (profileReads_ == 0 && profileQueue_.isEmpty())
                        rebuildSaved();
                });
    }
}

void NetworkManagerWatch::settingsChanged(const QDBusMessage& message)
{
    if (message.interface() == ProfileInterface) {
        if (savedPaths_.contains(message.path()))
            readProfile(message.path());
        return;
    }
    readSaved();
}

void NetworkManagerWatch::rebuildSaved()
{
    std::vector<NamedConnection> saved;
    for (const QString& path : std::as_const(savedOrder_))
        if (const auto it = profiles_.constFind(path); it != profiles_.constEnd() && !it->name.empty())
            saved.push_back(*it);
    saved_ = std::move(saved);
}
