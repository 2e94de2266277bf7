#include "PanelChannel.h"

#include "QtSettingsStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <signal.h>

namespace PanelChannel {

QString runtimePath(const QString& suffix)
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QLatin1Char('/')
           + QtSettingsStore::applicationName() + QLatin1Char('.') + suffix;
}

namespace {

QString panelPath() { return runtimePath(QStringLiteral("panel")); }

bool alive(qint64 pid)
{
    if (pid <= 0 || pid > 0x7fffffff)
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

QString publish(const PanelStatus& status)
{
    const std::string text = PanelFile::write(status, QCoreApplication::applicationPid());
    QSaveFile file(panelPath());
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
        return file.errorString();
    if (!file.commit())
        return file.errorString();
    return {};
}

void withdraw() { QFile::remove(panelPath()); }

std::optional<PanelStatus> fromRunningWindow()
{
    QFile file(panelPath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte beyond the largest text a window writes tells a larger file apart.
    const QByteArray bytes = file.read(static_cast<qint64>(PanelFile::MaxBytes) + 1);
    const auto read = PanelFile::read(bytes.toStdString());
    if (!read)
        return std::nullopt;

    qint64 holder = 0;
    QString host;
    QString app;
    const QLockFile lock(runtimePath(QStringLiteral("lock")));
    if (!lock.getLockInfo(&holder, &host, &app) || holder != read->pid || !alive(holder))
        return std::nullopt;
    return read->status;
}

} // namespace PanelChannel
