#include "StatusNotifierItem.h"

#include "TrayMenuExport.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QtEndian>

#include <atomic>

namespace {

constexpr const char* Interface = "org.kde.StatusNotifierItem";
constexpr const char* PropertiesInterface = "org.freedesktop.DBus.Properties";
constexpr const char* WatcherService = "org.kde.StatusNotifierWatcher";
constexpr const char* WatcherPath = "/StatusNotifierWatcher";

TrayPixmaps pixmapsOf(const QIcon& icon)
{
    TrayPixmaps out;
    for (const QSize& size : icon.availableSizes()) {
        const QImage image = icon.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        TrayPixmap p{image.width(), image.height(), QByteArray(qsizetype{image.width()} * image.height() * 4, 0)};
        auto* to = reinterpret_cast<quint32*>(p.argb.data());
        for (int y = 0; y < image.height(); ++y) {
            const auto* from = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                *to++ = qToBigEndian(from[x]);
        }
        out.append(p);
    }
    return out;
}

QString serviceName()
{
    static std::atomic<int> count{0};
    return QStringLiteral("org.kde.StatusNotifierItem-%1-%2").arg(QCoreApplication::applicationPid()).arg(++count);
}

} // namespace

bool StatusNotifierItem::hostPresent(const QDBusConnection& bus)
{
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(QString::fromLatin1(WatcherService)))
        return false;
    QDBusMessage ask = QDBusMessage::createMethodCall(QString::fromLatin1(WatcherService), QString::fromLatin1(WatcherPath),
                                                      QString::fromLatin1(PropertiesInterface), QStringLiteral("Get"));
    ask << QString::fromLatin1(WatcherService) << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusMessage reply = bus.call(ask, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    const QVariant value = reply.arguments().at(0).value<QDBusVariant>().variant();
    return value.typeId() == QMetaType::Bool && value.toBool();
}

StatusNotifierItem::StatusNotifierItem(const std::array<QIcon, 4>& icons, QMenu* menu, const QDBusConnection& bus,
                                       QObject* parent)
    : QDBusVirtualObject(parent), bus_(bus), service_(serviceName()), menu_(menu),
      menuExport_(new TrayMenuExport(menu, bus, this))
{
    TrayDBusTypes::registerAll();
    for (std::size_t i = 0; i < icons.size(); ++i)
        pixmaps_[i] = pixmapsOf(icons[i]);
    clock_.start();
    owed_.setSingleShot(true);
    connect(&owed_, &QTimer::timeout, this, &StatusNotifierItem::tellToolTip);
    registered_ = bus_.registerVirtualObject(QString::fromLatin1(Path), this);
    bus_.registerService(service_);
    // A tray host that restarts brings a new watcher, which knows no item:
    // the item tells it of itself again. One that goes away changes nothing.
    auto* watcher = new QDBusServiceWatcher(QString::fromLatin1(WatcherService), bus_,
                                            QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] {
        if (shown_)
            registerWithWatcher();
    });
}

StatusNotifierItem::~StatusNotifierItem()
{
    if (registered_)
        bus_.unregisterObject(QString::fromLatin1(Path));
    bus_.unregisterService(service_);
}

void StatusNotifierItem::show(const Outlook& outlook)
{
    const bool newState = !shown_ || outlook.state != outlook_.state;
    outlook_ = outlook;
    if (!shown_) {
        // The host reads the whole item when it comes; nothing to signal yet.
        shown_ = true;
        pace_.consider(outlook_, clock_.elapsed() / 1000);
        registerWithWatcher();
        return;
    }
    if (newState)
        signal("NewIcon");
    tellToolTip();
}

void StatusNotifierItem::registerWithWatcher()
{
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(WatcherService), QString::fromLatin1(WatcherPath),
                                                       QString::fromLatin1(WatcherService),
                                                       QStringLiteral("RegisterStatusNotifierItem"));
    call << service_;
    bus_.asyncCall(call);
}

void StatusNotifierItem::tellToolTip()
{
    const std::int64_t now = clock_.elapsed() / 1000;
    switch (pace_.consider(outlook_, now)) {
    case TrayTipPace::Tell::Now:
        owed_.stop();
        signal("NewToolTip");
        break;
    case TrayTipPace::Tell::Later:
        if (!owed_.isActive())
            owed_.start(static_cast<int>(std::max<std::int64_t>(pace_.dueAt() - now, 1) * 1000));
        break;
    case TrayTipPace::Tell::Nothing:
        owed_.stop();
        break;
    }
}

void StatusNotifierItem::signal(const char* name, const QVariantList& args)
{
    QDBusMessage message
        = QDBusMessage::createSignal(QString::fromLatin1(Path), QString::fromLatin1(Interface), QString::fromLatin1(name));
    message.setArguments(args);
    bus_.send(message);
}

QVariantMap StatusNotifierItem::properties() const
{
    const QString title = QGuiApplication::applicationDisplayName();
    const TrayPixmaps& icon = pixmaps_.at(static_cast<std::size_t>(outlook_.state));
    // The title line of a tool tip is what a host shows first, and all some show.
    const TrayToolTip tip{QString(), icon, QString::fromStdString(outlook_.text()), QString()};
    return {
        {QStringLiteral("Category"), QStringLiteral("ApplicationStatus")},
        {QStringLiteral("Id"), QCoreApplication::applicationName()},
        {QStringLiteral("Title"), title},
        {QStringLiteral("Status"), QStringLiteral("Active")},
        {QStringLiteral("WindowId"), 0},
        {QStringLiteral("IconThemePath"), QString()},
        {QStringLiteral("IconName"), QString()},
        {QStringLiteral("IconPixmap"), QVariant::fromValue(icon)},
        {QStringLiteral("OverlayIconName"), QString()},
        {QStringLiteral("OverlayIconPixmap"), QVariant::fromValue(TrayPixmaps())},
        {QStringLiteral("AttentionIconName"), QString()},
        {QStringLiteral("AttentionIconPixmap"), QVariant::fromValue(TrayPixmaps())},
        {QStringLiteral("AttentionMovieName"), QString()},
        {QStringLiteral("ToolTip"), QVariant::fromValue(tip)},
        {QStringLiteral("ItemIsMenu"), false},
        {QStringLiteral("Menu"), QVariant::fromValue(QDBusObjectPath(QString::fromLatin1(TrayMenuExport::Path)))},
    };
}

bool StatusNotifierItem::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    if (message.interface() == QLatin1String(PropertiesInterface)) {
        connection.send(propertiesAnswer(message));
        return true;
    }
    if (!message.interface().isEmpty() && message.interface() != QLatin1String(Interface))
        return false;
    const QString member = message.member();
    const QString sig = message.signature();
    const QVariantList args = message.arguments();
    if ((member == QLatin1String("Activate") || member == QLatin1String("SecondaryActivate")
         || member == QLatin1String("ContextMenu"))
        && sig == QLatin1String("ii")) {
        connection.send(message.createReply());
        if (member == QLatin1String("Activate"))
            emit activated();
        else if (member == QLatin1String("ContextMenu") && menu_)
            menu_->popup(QPoint(args.at(0).toInt(), args.at(1).toInt()));
        return true;
    }
    if (member == QLatin1String("Scroll") && sig == QLatin1String("is")) {
        connection.send(message.createReply());
        return true;
    }
    connection.send(message.createErrorReply(QDBusError::UnknownMethod,
                                             QStringLiteral("No method %1 (%2)").arg(member, sig)));
    return true;
}

QDBusMessage StatusNotifierItem::propertiesAnswer(const QDBusMessage& message) const
{
    return trayPropertiesAnswer(message, QLatin1String(Interface), properties(), QStringLiteral("item"));
}

QString StatusNotifierItem::introspect(const QString&) const
{
    return QString::fromLatin1(R"xml(<interface name="org.kde.StatusNotifierItem">
<property name="Category" type="s" access="read"/>
<property name="Id" type="s" access="read"/>
<property name="Title" type="s" access="read"/>
<property name="Status" type="s" access="read"/>
<property name="WindowId" type="i" access="read"/>
<property name="IconThemePath" type="s" access="read"/>
<property name="IconName" type="s" access="read"/>
<property name="IconPixmap" type="a(iiay)" access="read"/>
<property name="OverlayIconName" type="s" access="read"/>
<property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
<property name="AttentionIconName" type="s" access="read"/>
<property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
<property name="AttentionMovieName" type="s" access="read"/>
<property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
<property name="ItemIsMenu" type="b" access="read"/>
<property name="Menu" type="o" access="read"/>
<method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
<method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
<method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
<method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
<signal name="NewTitle"/>
<signal name="NewIcon"/>
<signal name="NewAttentionIcon"/>
<signal name="NewOverlayIcon"/>
<signal name="NewToolTip"/>
<signal name="NewStatus"><arg name="status" type="s"/></signal>
</interface>
)xml");
}
