#include "LogindSleepWatch.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusUnixFileDescriptor>

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace {

const QString Service = QStringLiteral("org.freedesktop.login1");
const QString ManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString ManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");

// What the desktop's list of programs that hold up a sleep shows for us.
QString why()
{
    return QCoreApplication::translate("LogindSleepWatch", "Storing the online time used before the computer sleeps");
}

} // namespace

LogindSleepWatch::LogindSleepWatch(std::function<void()> sleeps, std::function<void()> wakes, QDBusConnection bus,
                                   QObject* parent)
    : QObject(parent), sleeps_(std::move(sleeps)), wakes_(std::move(wakes)), bus_(std::move(bus))
{
    if (!bus_.isConnected())
        return;
    // Watch first, then ask: a logind that starts in between is not missed.
    watcher_ = new QDBusServiceWatcher(Service, bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) { ownerChanged(newOwner); });
    bus_.connect(Service, ManagerPath, ManagerInterface, QStringLiteral("PrepareForSleep"), this,
                 SLOT(prepareForSleep(QDBusMessage)));
    takeLock();
}

LogindSleepWatch::~LogindSleepWatch() { releaseLock(); }

void LogindSleepWatch::prepareForSleep(const QDBusMessage& message)
{
    // A signal of another shape tells of no sleep.
    if (message.signature() != QLatin1String("b"))
        return;
    const bool start = message.arguments().constFirst().toBool();
    if (start && !sleeping_) {
        sleeping_ = true;
        ++generation_;
        sleeps_();
        // Only now may the machine go to sleep.
        releaseLock();
    } else if (!start) {
        if (sleeping_)
            woke();
        takeLock();
    }
}

// A new logind holds none of our locks and will not tell of the wake from a
// sleep its predecessor began: the count goes on, under a new lock.
void LogindSleepWatch::ownerChanged(const QString& newOwner)
{
    ++generation_;
    releaseLock();
    if (sleeping_)
        woke();
    if (!newOwner.isEmpty())
        takeLock();
}

void LogindSleepWatch::woke()
{
    sleeping_ = false;
    wakes_();
}

void LogindSleepWatch::takeLock()
{
    if (lockFd_ >= 0 || !(bus_.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing))
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(Service, ManagerPath, ManagerInterface, QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QStringLiteral("Vadizi") << why() << QStringLiteral("delay");
    auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, generation = generation_](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusMessage reply = done->reply();
        // Refused, no logind, or a lock that would outlast a sleep begun since:
        // the descriptor (if any) closes with the reply.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("h")
            || generation != generation_ || sleeping_ || lockFd_ >= 0)
            return;
        const auto lock = qvariant_cast<QDBusUnixFileDescriptor>(reply.arguments().constFirst());
        // A descriptor of our own, so that its close is ours to make and
        // not left to the last copy of the reply.
        if (lock.isValid())
            lockFd_ = ::fcntl(lock.fileDescriptor(), F_DUPFD_CLOEXEC, 0);
    });
}

void LogindSleepWatch::releaseLock()
{
    if (lockFd_ >= 0)
        ::close(std::exchange(lockFd_, -1));
}
