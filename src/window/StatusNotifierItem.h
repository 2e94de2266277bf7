#pragma once

#include "Outlook.h"
#include "TrayDBusTypes.h"
#include "TrayTipPace.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QIcon>
#include <QTimer>

#include <array>

class QDBusPendingCallWatcher;
class QMenu;
class TrayMenuExport;

// The tray item as the desktop's tray host sees it on the session bus:
// an org.kde.StatusNotifierItem with its menu beside it. Its properties are
// made when the outlook changes what they show, not at each read, and the
// host is told of each such change (TrayTipPace keeps the tool tip to what
// holds until the next telling).
class StatusNotifierItem final : public QDBusVirtualObject {
    Q_OBJECT
public:
    static constexpr const char* Path = "/StatusNotifierItem";

    // Whether the session has a tray host to show an item.
    static bool hostPresent(const QDBusConnection& bus);

    // One icon per Outlook::State, in its order.
    StatusNotifierItem(const std::array<QIcon, 4>& icons, QMenu* menu, const QDBusConnection& bus, QObject* parent);
    ~StatusNotifierItem() override;

    void show(const Outlook& outlook);

    // The token a host gave with its last click, for the window to come
    // forward with; empty when none came since the last one was taken.
    QString takeActivationToken();

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
    QString introspect(const QString& path) const override;

signals:
    void activated();

private:
    void makeProperties();
    void signal(const char* name, const QVariantList& args = {});
    void registerWithWatcher();
    void registrationAnswered(QDBusPendingCallWatcher* call);

    QDBusConnection bus_;
    QString service_;
    QMenu* menu_;
    TrayMenuExport* menuExport_;
    std::array<QVariant, 4> pixmaps_; // each state's TrayPixmaps, made once
    QString themePath_;               // where a host finds the icons by name; empty: in its theme
    bool named_ = false;              // whether the icons are installed to be found by name
    Outlook::State state_ = Outlook::State::Offline;
    TrayTipPace tip_;
    QVariantMap properties_;
    QString activationToken_;
    bool shown_ = false;
    bool registered_ = false;
    static constexpr int MaxRefusals = 12;
    static constexpr int FirstRetryMs = 200;
    static constexpr int LongestRetryMs = 10'000;
    int refusals_ = 0; // of the registration, since the watcher came
    QTimer retry_;
    QDBusPendingCallWatcher* pending_ = nullptr;
};
