#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QPointer>

class QAction;
class QMenu;

// A menu as the tray's host shows it: the entries of a QMenu, one level,
// on the bus as com.canonical.dbusmenu. The host draws them and sends back
// the clicks, which trigger the actions as a click in the QMenu would.
class TrayMenuExport final : public QDBusVirtualObject {
    Q_OBJECT
public:
    static constexpr const char* Path = "/MenuBar";

    TrayMenuExport(QMenu* menu, const QDBusConnection& bus, QObject* parent);
    ~TrayMenuExport() override;

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
    QString introspect(const QString& path) const override;

private:
    QVariantMap entryProperties(int id, const QStringList& names) const;
    QAction* action(int id) const;
    void layoutChanged();
    QDBusMessage answer(const QDBusMessage& message);
    QDBusMessage propertiesAnswer(const QDBusMessage& message) const;
    void clicked(int id);

    QPointer<QMenu> menu_;
    QDBusConnection bus_;
    uint revision_ = 1;
    bool registered_ = false;
};
