#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QList>
#include <QString>
#include <QVariantMap>

// The shapes the tray's protocols put on the bus, with their marshalling.

// One size of an icon: ARGB32 in network byte order, (iiay).
struct TrayPixmap {
    int width = 0;
    int height = 0;
    QByteArray argb;
};
using TrayPixmaps = QList<TrayPixmap>;

// A tool tip, (sa(iiay)ss): icon name, icon, title, text.
struct TrayToolTip {
    QString iconName;
    TrayPixmaps icon;
    QString title;
    QString text;
};

// A menu entry with its children, (ia{sv}av).
struct TrayMenuLayout {
    int id = 0;
    QVariantMap properties;
    QList<TrayMenuLayout> children;
};

// An entry's properties, (ia{sv}).
struct TrayMenuProperties {
    int id = 0;
    QVariantMap properties;
};
using TrayMenuPropertiesList = QList<TrayMenuProperties>;

Q_DECLARE_METATYPE(TrayPixmap)
Q_DECLARE_METATYPE(TrayToolTip)
Q_DECLARE_METATYPE(TrayMenuLayout)
Q_DECLARE_METATYPE(TrayMenuProperties)

QDBusArgument& operator<<(QDBusArgument& arg, const TrayPixmap& p);
const QDBusArgument& operator>>(const QDBusArgument& arg, TrayPixmap& p);
QDBusArgument& operator<<(QDBusArgument& arg, const TrayToolTip& t);
const QDBusArgument& operator>>(const QDBusArgument& arg, TrayToolTip& t);
QDBusArgument& operator<<(QDBusArgument& arg, const TrayMenuLayout& l);
const QDBusArgument& operator>>(const QDBusArgument& arg, TrayMenuLayout& l);
QDBusArgument& operator<<(QDBusArgument& arg, const TrayMenuProperties& p);
const QDBusArgument& operator>>(const QDBusArgument& arg, TrayMenuProperties& p);

namespace TrayDBusTypes {
// Once, before any of them goes on the bus.
void registerAll();
} // namespace TrayDBusTypes

// The answer of org.freedesktop.DBus.Properties for the read-only properties
// `all` of `interface` (`whose`: "item", "menu", for the refusal of a Set).
QDBusMessage trayPropertiesAnswer(const QDBusMessage& message, const QString& interface, const QVariantMap& all,
                                  const QString& whose);
