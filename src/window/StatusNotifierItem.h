#pragma once

#include "Outlook.h"
#include "TrayDBusTypes.h"
#include "TrayTipPace.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QIcon>
#include <QTimer>

#include <array>

class QMenu;
class TrayMenuExport;

// The tray item as the desktop's tray host sees it on the session bus:
// an org.kde.StatusNotifierItem with its menu beside it. Its tool tip is
// made from the latest outlook whenever the host reads it, so the host may
// be told of a new one seldom (TrayTipPace) and still never show an old one.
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

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
    QString introspect(const QString& path) const override;

signals:
    void activated();

private:
    QVariantMap properties() const;
    QDBusMessage propertiesAnswer(const QDBusMessage& message) const;
    void signal(const char* name, const QVariantList& args = {});
    void tellToolTip();
    void registerWithWatcher();

    QDBusConnection bus_;
    QString service_;
    QMenu* menu_;
    TrayMenuExport* menuExport_;
    std::array<TrayPixmaps, 4> pixmaps_;
    Outlook outlook_;
    bool shown_ = false;
    bool registered_ = false;
    TrayTipPace pace_;
    QElapsedTimer clock_;
    QTimer owed_;
};
