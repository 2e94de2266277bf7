#pragma once

#include "Notifier.h"

#include <QDBusConnection>
#include <QObject>

// Notifications through the desktop's notification service on the session
// bus. Calls never wait: the service's answer, the id a later notification
// replaces, comes back through the event loop. Without a service a call
// fails quietly and nothing changes.
class DBusNotifier final : public QObject, public Notifier {
    Q_OBJECT
public:
    explicit DBusNotifier(const QDBusConnection& bus, QObject* parent = nullptr);

    // Whether this session has a bus where the desktop puts it. Without one
    // Qt would try to start a bus of its own that no desktop service is on.
    static bool sessionBusOffered();

    void notify(const std::string& summary, const std::string& body, bool urgent) override;

    // The service's id of the notification shown last, which the next one
    // replaces; 0 before the service has answered one.
    uint shownId() const { return shownId_; }

private:
    QDBusConnection bus_;
    uint shownId_ = 0;
};
