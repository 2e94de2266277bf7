#include "TrayDBusTypes.h"

#include <QDBusError>
#include <QDBusMetaType>
#include <QDBusVariant>

QDBusArgument& operator<<(QDBusArgument& arg, const TrayPixmap& p)
{
    arg.beginStructure();
    arg << p.width << p.height << p.argb;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, TrayPixmap& p)
{
    arg.beginStructure();
    arg >> p.width >> p.height >> p.argb;
    arg.endStructure();
    return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const TrayToolTip& t)
{
    arg.beginStructure();
    arg << t.iconName << t.icon << t.title << t.text;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, TrayToolTip& t)
{
    arg.beginStructure();
    arg >> t.iconName >> t.icon >> t.title >> t.text;
    arg.endStructure();
    return arg;
}

// The children go as variants, each holding an entry of the same shape.
QDBusArgument& operator<<(QDBusArgument& arg, const TrayMenuLayout& l)
{
    arg.beginStructure();
    arg << l.id << l.properties;
    arg.beginArray(qMetaTypeId<QDBusVariant>());
    for (const TrayMenuLayout& child : l.children)
        arg << QDBusVariant(QVariant::fromValue(child));
    arg.endArray();
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, TrayMenuLayout& l)
{
    arg.beginStructure();
    arg >> l.id >> l.properties;
    l.children.clear();
    arg.beginArray();
    while (!arg.atEnd()) {
        QDBusVariant child;
        arg >> child;
        l.children.append(qdbus_cast<TrayMenuLayout>(child.variant()));
    }
    arg.endArray();
    arg.endStructure();
    return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const TrayMenuProperties& p)
{
    arg.beginStructure();
    arg << p.id << p.properties;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, TrayMenuProperties& p)
{
    arg.beginStructure();
    arg >> p.id >> p.properties;
    arg.endStructure();
    return arg;
}

void TrayDBusTypes::registerAll()
{
    static const bool done = [] {
        qDBusRegisterMetaType<TrayPixmap>();
        qDBusRegisterMetaType<TrayPixmaps>();
        qDBusRegisterMetaType<TrayToolTip>();
        qDBusRegisterMetaType<TrayMenuLayout>();
        qDBusRegisterMetaType<TrayMenuProperties>();
        qDBusRegisterMetaType<TrayMenuPropertiesList>();
        return true;
    }();
    (void)done;
}

QDBusMessage trayPropertiesAnswer(const QDBusMessage& message, const QString& interface, const QVariantMap& all,
                                  const QString& whose)
{
    const QVariantList args = message.arguments();
    const bool ours = !args.isEmpty() && args.at(0).toString() == interface;
    if (message.member() == QLatin1String("GetAll") && message.signature() == QLatin1String("s"))
        return message.createReply(QVariant::fromValue(ours ? all : QVariantMap()));
    if (message.member() == QLatin1String("Get") && message.signature() == QLatin1String("ss")) {
        const QString name = args.at(1).toString();
        if (!ours || !all.contains(name))
            return message.createErrorReply(QDBusError::UnknownProperty, QStringLiteral("No property %1").arg(name));
        return message.createReply(QVariant::fromValue(QDBusVariant(all.value(name))));
    }
    if (message.member() == QLatin1String("Set"))
        return message.createErrorReply(QDBusError::PropertyReadOnly,
                                        QStringLiteral("The %1's properties are read-only").arg(whose));
    return message.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("No method %1").arg(message.member()));
}
