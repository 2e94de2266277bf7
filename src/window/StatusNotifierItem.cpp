#include "StatusNotifierItem.h"

#include "TrayMenuExport.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QStandardPaths>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <optional>
#include <utility>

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

// The state icons as installed in the desktop's icon theme, in the order of
// Outlook::State; the build installs them under these names.
constexpr const char* IconNames[] = {"vadizi-offline", "vadizi-online", "vadizi-lasthour", "vadizi-exceeded"};

QString iconFile(const char* name) { return QStringLiteral("hicolor/scalable/status/%1.svg").arg(QLatin1String(name)); }

// Where a host finds the state icons by name: nothing to add where they are
// installed in the desktop's icon folders; else the folder a build or a copy
// unpacked elsewhere brings beside the program; none where neither has them.
std::optional<QString> iconThemePath()
{
    const auto hasAll = [](const QString& themes) {
        return std::all_of(std::begin(IconNames), std::end(IconNames), [&](const char* name) {
            return QFileInfo::exists(themes + QLatin1Char('/') + iconFile(name));
        });
    };
    const QStringList desktop = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    const auto installed = [&](const QString& data) { return hasAll(data + QStringLiteral("/icons")); };
    if (std::any_of(desktop.begin(), desktop.end(), installed))
        return QString();
    const QString dir = QCoreApplication::applicationDirPath();
    for (const QString& themes : QStringList{dir + QStringLiteral("/icons"), dir + QStringLiteral("/../share/icons")})
        if (hasAll(themes))
            return QDir::cleanPath(themes);
    return std::nullopt;
}

bool asksAttention(Outlook::State state)
{
    return state == Outlook::State::LastHour || state == Outlook::State::Exceeded;
}

// From the last hour on the item asks for attention, as the window does.
QString statusOf(Outlook::State state)
{
    return asksAttention(state) ? QStringLiteral("NeedsAttention") : QStringLiteral("Active");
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
        pixmaps_[i] = QVariant::fromValue(pixmapsOf(icons[i]));
    const std::optional<QString> themes = iconThemePath();
    named_ = themes.has_value();
    themePath_ = themes.value_or(QString());
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, &StatusNotifierItem::registerWithWatcher);
    registered_ = bus_.registerVirtualObject(QString::fromLatin1(Path), this);
    bus_.registerService(service_);
    // A tray host that restarts brings a new watcher, which knows no item:
    // the item tells it of itself again. One that goes away changes nothing.
    auto* watcher = new QDBusServiceWatcher(QString::fromLatin1(WatcherService), bus_,
                                            QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] {
        refusals_ = 0;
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
    const Outlook::State before = state_;
    state_ = outlook.state;
    const bool newTip = tip_.consider(outlook);
    if (!shown_) {
        // The host reads the whole item when it comes; nothing to signal yet.
        shown_ = true;
        makeProperties();
        registerWithWatcher();
        return;
    }
    if (!newTip && state_ == before)
        return;
    makeProperties();
    if (state_ != before) {
        signal("NewIcon");
        if (asksAttention(before) || asksAttention(state_))
            signal("NewAttentionIcon");
        if (asksAttention(before) != asksAttention(state_))
            signal("NewStatus", {statusOf(state_)});
    }
    if (newTip)
        signal("NewToolTip");
}

QString StatusNotifierItem::takeActivationToken() { return std::exchange(activationToken_, QString()); }

void StatusNotifierItem::registerWithWatcher()
{
    retry_.stop();
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(WatcherService), QString::fromLatin1(WatcherPath),
                                                       QString::fromLatin1(WatcherService),
                                                       QStringLiteral("RegisterStatusNotifierItem"));
    call << service_;
    pending_ = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(pending_, &QDBusPendingCallWatcher::finished, this, &StatusNotifierItem::registrationAnswered);
}

// A watcher that has just come may own its name a moment before it serves
// its object, and refuses an item meanwhile: it is asked again, less and
// less often, for about a minute. Only the latest call's answer counts.
void StatusNotifierItem::registrationAnswered(QDBusPendingCallWatcher* call)
{
    call->deleteLater();
    if (call != pending_)
        return;
    pending_ = nullptr;
    if (!call->isError()) {
        refusals_ = 0;
        return;
    }
    if (refusals_ >= MaxRefusals)
        return;
    retry_.start(std::min(FirstRetryMs << refusals_, LongestRetryMs));
    ++refusals_;
}

void StatusNotifierItem::signal(const char* name, const QVariantList& args)
{
    QDBusMessage message
        = QDBusMessage::createSignal(QString::fromLatin1(Path), QString::fromLatin1(Interface), QString::fromLatin1(name));
    message.setArguments(args);
    bus_.send(message);
}

// The item's properties as hosts read them, made when they change: a host
// reads them far more often than the outlook moves a minute. The tool tip
// names its icon rather than carrying its pictures a second time.
void StatusNotifierItem::makeProperties()
{
    static const QVariant none = QVariant::fromValue(TrayPixmaps());
    const auto state = static_cast<std::size_t>(state_);
    const bool attention = asksAttention(state_);
    const QString name = named_ ? QString::fromLatin1(IconNames[state]) : QString();
    const TrayTipPace::Tip& tip = tip_.tip();
    const TrayToolTip toolTip{name, TrayPixmaps(), QString::fromStdString(tip.title), QString::fromStdString(tip.body)};
    properties_ = {
        {QStringLiteral("Category"), QStringLiteral("ApplicationStatus")},
        {QStringLiteral("Id"), QCoreApplication::applicationName()},
        {QStringLiteral("Title"), QStringLiteral("Vadizi")},
        {QStringLiteral("Status"), statusOf(state_)},
        {QStringLiteral("WindowId"), 0},
        {QStringLiteral("IconThemePath"), themePath_},
        {QStringLiteral("IconName"), name},
        {QStringLiteral("IconPixmap"), pixmaps_.at(state)},
        {QStringLiteral("OverlayIconName"), QString()},
        {QStringLiteral("OverlayIconPixmap"), none},
        {QStringLiteral("AttentionIconName"), attention ? name : QString()},
        {QStringLiteral("AttentionIconPixmap"), attention ? pixmaps_.at(state) : none},
        {QStringLiteral("AttentionMovieName"), QString()},
        {QStringLiteral("ToolTip"), QVariant::fromValue(toolTip)},
        {QStringLiteral("ItemIsMenu"), false},
        {QStringLiteral("Menu"), QVariant::fromValue(QDBusObjectPath(QString::fromLatin1(TrayMenuExport::Path)))},
    };
}

bool StatusNotifierItem::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    if (message.interface() == QLatin1String(PropertiesInterface)) {
        connection.send(trayPropertiesAnswer(message, QLatin1String(Interface), properties_, QStringLiteral("item")));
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
        // A host that keeps the first button for the menu (xfce4-sntray-plugin)
        // gives the second click, the middle button, to the window.
        if (member == QLatin1String("Activate") || member == QLatin1String("SecondaryActivate"))
            emit activated();
        else if (member == QLatin1String("ContextMenu") && menu_)
            menu_->popup(QPoint(args.at(0).toInt(), args.at(1).toInt()));
        return true;
    }
    // A host that may bring windows forward (Wayland's xdg-activation) hands
    // its token over just before the click it is for.
    if (member == QLatin1String("ProvideXdgActivationToken") && sig == QLatin1String("s")) {
        activationToken_ = args.at(0).toString();
        connection.send(message.createReply());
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
<method name="ProvideXdgActivationToken"><arg name="token" type="s" direction="in"/></method>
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
