#include "TrayMenuExport.h"

#include "TrayDBusTypes.h"

#include <QAction>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMenu>
#include <QMetaObject>

namespace {

constexpr const char* Interface = "com.canonical.dbusmenu";
constexpr const char* PropertiesInterface = "org.freedesktop.DBus.Properties";

// Ids are the actions' places in the menu, from 1; 0 is the menu itself.
constexpr int RootId = 0;

QVariantMap filtered(const QVariantMap& all, const QStringList& names)
{
    if (names.isEmpty())
        return all;
    QVariantMap kept;
    for (const QString& name : names)
        if (all.contains(name))
            kept.insert(name, all.value(name));
    return kept;
}

// Qt marks a mnemonic with '&', the menu protocol with '_'.
QString label(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'&' && i + 1 < text.size() && text.at(i + 1) == u'&')
            out += u'&', ++i;
        else if (c == u'&')
            out += u'_';
        else if (c == u'_')
            out += QStringLiteral("__");
        else
            out += c;
    }
    return out;
}

QList<int> ints(const QVariant& v) { return qdbus_cast<QList<int>>(v); }

} // namespace

TrayMenuExport::TrayMenuExport(QMenu* menu, const QDBusConnection& bus, QObject* parent)
    : QDBusVirtualObject(parent), menu_(menu), bus_(bus)
{
    TrayDBusTypes::registerAll();
    for (QAction* a : menu->actions())
        connect(a, &QAction::changed, this, &TrayMenuExport::layoutChanged);
    registered_ = bus_.registerVirtualObject(QString::fromLatin1(Path), this);
}

TrayMenuExport::~TrayMenuExport()
{
    if (registered_)
        bus_.unregisterObject(QString::fromLatin1(Path));
}

QAction* TrayMenuExport::action(int id) const
{
    if (!menu_ || id <= RootId)
        return nullptr;
    const QList<QAction*> actions = menu_->actions();
    return id <= actions.size() ? actions.at(id - 1) : nullptr;
}

QVariantMap TrayMenuExport::entryProperties(int id, const QStringList& names) const
{
    QVariantMap all;
    if (id == RootId) {
        all.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    } else if (const QAction* a = action(id)) {
        if (a->isSeparator()) {
            all.insert(QStringLiteral("type"), QStringLiteral("separator"));
        } else {
            all.insert(QStringLiteral("label"), label(a->text()));
            all.insert(QStringLiteral("enabled"), a->isEnabled());
        }
        all.insert(QStringLiteral("visible"), a->isVisible());
    }
    return filtered(all, names);
}

// One signal per change of an entry; the host asks the layout again.
void TrayMenuExport::layoutChanged()
{
    ++revision_;
    QDBusMessage signal
        = QDBusMessage::createSignal(QString::fromLatin1(Path), QString::fromLatin1(Interface), QStringLiteral("LayoutUpdated"));
    signal << revision_ << RootId;
    bus_.send(signal);
}

void TrayMenuExport::clicked(int id)
{
    // After the answer has gone: Quit ends the program.
    if (QAction* a = action(id))
        QMetaObject::invokeMethod(a, &QAction::trigger, Qt::QueuedConnection);
}

bool TrayMenuExport::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    if (message.interface() == QLatin1String(PropertiesInterface)) {
        connection.send(propertiesAnswer(message));
        return true;
    }
    if (!message.interface().isEmpty() && message.interface() != QLatin1String(Interface))
        return false;
    connection.send(answer(message));
    return true;
}

QDBusMessage TrayMenuExport::answer(const QDBusMessage& message)
{
    const QString member = message.member();
    const QVariantList args = message.arguments();
    const QString sig = message.signature();
    const auto badArgs = [&message] {
        return message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("Wrong arguments"));
    };
    if (member == QLatin1String("GetLayout")) {
        if (sig != QLatin1String("iias"))
            return badArgs();
        const int parent = args.at(0).toInt();
        const int depth = args.at(1).toInt();
        const QStringList names = args.at(2).toStringList();
        if (parent != RootId && !action(parent))
            return message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("No such entry"));
        TrayMenuLayout layout{parent, entryProperties(parent, names), {}};
        if (parent == RootId && depth != 0 && menu_)
            for (int id = 1; id <= menu_->actions().size(); ++id)
                layout.children.append(TrayMenuLayout{id, entryProperties(id, names), {}});
        return message.createReply({QVariant::fromValue(revision_), QVariant::fromValue(layout)});
    }
    if (member == QLatin1String("GetGroupProperties")) {
        if (sig != QLatin1String("aias"))
            return badArgs();
        const QStringList names = args.at(1).toStringList();
        TrayMenuPropertiesList list;
        for (int id : ints(args.at(0)))
            if (id == RootId || action(id))
                list.append(TrayMenuProperties{id, entryProperties(id, names)});
        return message.createReply(QVariant::fromValue(list));
    }
    if (member == QLatin1String("GetProperty")) {
        if (sig != QLatin1String("is"))
            return badArgs();
        const QVariantMap props = entryProperties(args.at(0).toInt(), {});
        const QString name = args.at(1).toString();
        if (!props.contains(name))
            return message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("No such property"));
        return message.createReply(QVariant::fromValue(QDBusVariant(props.value(name))));
    }
    if (member == QLatin1String("Event")) {
        if (sig != QLatin1String("isvu"))
            return badArgs();
        const int id = args.at(0).toInt();
        // The root (0) is opened and closed like any entry, by hosts that say so.
        if (id != 0 && !action(id))
            return message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("No such entry"));
        if (args.at(1).toString() == QLatin1String("clicked"))
            clicked(id);
        return message.createReply();
    }
    if (member == QLatin1String("EventGroup")) {
        if (sig != QLatin1String("a(isvu)"))
            return badArgs();
        QList<int> unknown;
        const QDBusArgument events = args.at(0).value<QDBusArgument>();
        events.beginArray();
        while (!events.atEnd()) {
            int id = 0;
            QString event;
            QDBusVariant data;
            uint timestamp = 0;
            events.beginStructure();
            events >> id >> event >> data >> timestamp;
            events.endStructure();
            if (id != 0 && !action(id))
                unknown.append(id);
            else if (event == QLatin1String("clicked"))
                clicked(id);
        }
        events.endArray();
        return message.createReply(QVariant::fromValue(unknown));
    }
    if (member == QLatin1String("AboutToShow")) {
        if (sig != QLatin1String("i"))
            return badArgs();
        return message.createReply(QVariant(false));
    }
    if (member == QLatin1String("AboutToShowGroup")) {
        if (sig != QLatin1String("ai"))
            return badArgs();
        QList<int> unknown;
        for (int id : ints(args.at(0)))
            if (id != RootId && !action(id))
                unknown.append(id);
        return message.createReply({QVariant::fromValue(QList<int>()), QVariant::fromValue(unknown)});
    }
    return message.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("No method %1").arg(member));
}

QDBusMessage TrayMenuExport::propertiesAnswer(const QDBusMessage& message) const
{
    const QVariantMap all{{QStringLiteral("Version"), QVariant::fromValue(uint{3})},
                          {QStringLiteral("TextDirection"), QStringLiteral("ltr")},
                          {QStringLiteral("Status"), QStringLiteral("normal")},
                          {QStringLiteral("IconThemePath"), QStringList()}};
    return trayPropertiesAnswer(message, QLatin1String(Interface), all, QStringLiteral("menu"));
}

QString TrayMenuExport::introspect(const QString&) const
{
    return QString::fromLatin1(R"xml(<interface name="com.canonical.dbusmenu">
<property name="Version" type="u" access="read"/>
<property name="TextDirection" type="s" access="read"/>
<property name="Status" type="s" access="read"/>
<property name="IconThemePath" type="as" access="read"/>
<method name="GetLayout"><arg type="i" name="parentId" direction="in"/><arg type="i" name="recursionDepth" direction="in"/><arg type="as" name="propertyNames" direction="in"/><arg type="u" name="revision" direction="out"/><arg type="(ia{sv}av)" name="layout" direction="out"/></method>
<method name="GetGroupProperties"><arg type="ai" name="ids" direction="in"/><arg type="as" name="propertyNames" direction="in"/><arg type="a(ia{sv})" name="properties" direction="out"/></method>
<method name="GetProperty"><arg type="i" name="id" direction="in"/><arg type="s" name="name" direction="in"/><arg type="v" name="value" direction="out"/></method>
<method name="Event"><arg type="i" name="id" direction="in"/><arg type="s" name="eventId" direction="in"/><arg type="v" name="data" direction="in"/><arg type="u" name="timestamp" direction="in"/></method>
<method name="EventGroup"><arg type="a(isvu)" name="events" direction="in"/><arg type="ai" name="idErrors" direction="out"/></method>
<method name="AboutToShow"><arg type="i" name="id" direction="in"/><arg type="b" name="needUpdate" direction="out"/></method>
<method name="AboutToShowGroup"><arg type="ai" name="ids" direction="in"/><arg type="ai" name="updatesNeeded" direction="out"/><arg type="ai" name="idErrors" direction="out"/></method>
<signal name="ItemsPropertiesUpdated"><arg type="a(ia{sv})" name="updatedProps" direction="out"/><arg type="a(ias)" name="removedProps" direction="out"/></signal>
<signal name="LayoutUpdated"><arg type="u" name="revision" direction="out"/><arg type="i" name="parent" direction="out"/></signal>
<signal name="ItemActivationRequested"><arg type="i" name="id" direction="out"/><arg type="u" name="timestamp" direction="out"/></signal>
</interface>
)xml");
}
