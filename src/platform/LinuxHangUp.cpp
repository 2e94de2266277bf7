#include "LinuxHangUp.h"

#include "MergedDialupService.h"
#include "NetworkManagerWatch.h"

#include <QCoreApplication>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>

#include <cstdio>

namespace {

// NetworkManager answers within a second when it answers at all; a manager
// that hangs must not keep the answer away for D-Bus's default 25 s.
constexpr int ReplyMs = 10000;

} // namespace

LinuxHangUp::LinuxHangUp(const NetworkManagerWatch& manager, const MergedDialupService& counted, PppdHangUp kernel,
                         QObject* parent)
    : QObject(parent), manager_(manager), counted_(counted), kernel_(std::move(kernel))
{
}

void LinuxHangUp::finish(const std::function<void(const Outcome&)>& done, const Outcome& outcome)
{
    if (!outcome.asked)
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), outcome.message.c_str());
    done(outcome);
}

void LinuxHangUp::hangUp(std::function<void(const Outcome&)> done)
{
    const MergedDialupService::Decider& decider = counted_.decider();
    const QString active =
        decider.kind == MergedDialupService::Decider::Managed ? manager_.pathAt(decider.index) : QString();
    if (active.isEmpty()) {
        if (decider.kind == MergedDialupService::Decider::Kernel)
            finish(done, kernel_.hangUp(decider.link, counted_.choice().names()));
        else
            finish(done, {false, QCoreApplication::translate("LinuxHangUp", "Vadizi cannot hang up: no connection that counts is up.")
                                     .toStdString()});
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.NetworkManager"), QStringLiteral("/org/freedesktop/NetworkManager"),
        QStringLiteral("org.freedesktop.NetworkManager"), QStringLiteral("DeactivateConnection"));
    call << QVariant::fromValue(QDBusObjectPath(active));
    QDBusConnection bus = manager_.bus();
    auto* pending = new QDBusPendingCallWatcher(bus.asyncCall(call, ReplyMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, done](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusMessage reply = w->reply();
        if (reply.type() == QDBusMessage::ReplyMessage) {
            finish(done, {true, {}});
            return;
        }
        const QString name = reply.errorName();
        std::string message;
        if (name == QLatin1String("org.freedesktop.NetworkManager.PermissionDenied")
            || name == QLatin1String("org.freedesktop.DBus.Error.AccessDenied"))
            message = QCoreApplication::translate("LinuxHangUp", "NetworkManager did not let Vadizi hang up: not authorized")
                          .toStdString();
        else
            message = QCoreApplication::translate("LinuxHangUp", "NetworkManager did not hang up").toStdString();
        const QString text = reply.errorMessage();
        message += text.isEmpty() ? std::string(".") : " (" + text.toStdString() + ").";
        finish(done, {false, message});
    });
}
