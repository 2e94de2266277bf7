#pragma once

#include "ConnectionManager.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>

class QDBusMessage;
class QDBusServiceWatcher;

// NetworkManager's active connections, heard on the system bus: read once
// when the service appears, then followed through its PropertiesChanged
// signals (the manager's ActiveConnections, each active connection's State,
// Type and Devices, each device's interface names) and the connections'
// StateChanged, so that asking costs no round trip. Every kind of connection
// is followed: a list of the user's may name any of them. The saved profiles'
// ids and types are read too, for the user to choose from. Method calls are built by
// hand and sent without waiting: no introspection, nothing blocks. No bus or
// no service: an empty list, until the service appears.
class NetworkManagerWatch final : public QObject, public ConnectionManager {
    Q_OBJECT
public:
    explicit NetworkManagerWatch(QDBusConnection bus = QDBusConnection::systemBus(), QObject* parent = nullptr);

    const std::vector<ManagedConnection>& activeConnections() const override { return connections_; }
    const std::vector<std::string>& managedInterfaces() const override { return interfaces_; }
    std::string connectionId(std::size_t index) const override
    {
        return index < ids_.size() ? ids_[index] : std::string();
    }

    std::vector<NamedConnection> savedConnections() const override { return saved_; }

    // The object path of the active connection at `index` of
    // activeConnections(); empty when there is none. For hanging it up.
    QString pathAt(std::size_t index) const;
    const QDBusConnection& bus() const { return bus_; }

    // Called when the list or its interfaces changed.
    void onChange(std::function<void()> changed) { changed_ = std::move(changed); }

private slots:
    void propertiesChanged(const QDBusMessage& message);
    void stateChanged(const QDBusMessage& message);
    void settingsChanged(const QDBusMessage& message);

private:
    struct Active {
        bool read = false; // its properties have come
        QString type;
        QString id;
        uint state = 0;
        QStringList devices;
    };
    struct Device {
        QString interface;
        QString ipInterface;
    };

    void ownerChanged(const QString& oldOwner, const QString& newOwner);
    void forget();
    void readActiveConnections();
    void setActiveConnections(const QStringList& paths);
    void readActive(const QString& path);
    void readDevice(const QString& path);
    void takeActive(Active& active, const QVariantMap& properties);
    // Calls without waiting; onReply gets the answer's first value, or an
    // empty one when the answer is not of `signature`.
    template <typename OnReply>
    void send(const QDBusMessage& call, const QString& signature, OnReply onReply);
    template <typename OnReply>
    void getAll(const QString& path, const QString& interface, OnReply onReply);
    void rebuild();
    // The saved profiles (Settings.ListConnections), each one's id and type.
    void readSaved();
    void readProfile(const QString& path);
    void readProfiles();
    void rebuildSaved();
    // Profile reads out at once, well under the bus's limit of pending replies.
    static constexpr int MostProfileReads = 16;

    QDBusConnection bus_;
    QDBusServiceWatcher* watcher_ = nullptr;
    quint64 generation_ = 0; // replies meant for an earlier run of the service are dropped
    QStringList order_;
    QHash<QString, Active> active_;
    QHash<QString, Device> devices_;
    std::vector<ManagedConnection> connections_;
    std::vector<std::string> interfaces_;
    std::vector<std::string> ids_; // beside connections_
    QStringList paths_;            // beside connections_
    QStringList savedOrder_;
    QSet<QString> savedPaths_; // savedOrder_'s, to look up
    QHash<QString, NamedConnection> profiles_;
    QStringList profileQueue_; // profiles still to read, in the order asked
    QSet<QString> profilesQueued_;
    int profileReads_ = 0; // profile reads out
    std::vector<NamedConnection> saved_;
    std::function<void()> changed_;
};
