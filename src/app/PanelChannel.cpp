#include "PanelChannel.h"

#include "InstanceLock.h"
#include "PosixRead.h"
#include "QtSettingsStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PanelChannel {

QString runtimeFolder()
{
    // Asked once: Qt says on standard error why a folder will not do, and
    // that once a run is enough.
    static const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder;
}

QString runtimePath(const QString& suffix)
{
    return runtimeFolder() + QLatin1Char('/') + QtSettingsStore::applicationName() + QLatin1Char('.') + suffix;
}

namespace {

QString panelPath() { return runtimePath(QStringLiteral("panel")); }

// A descriptor that closes itself.
struct Fd {
    int fd;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Whether some process holds the single-instance lock at this moment. The
// lock is a flock() on the lock file, which the kernel lets go with its
// holder, however it ends; a shared try of it takes nothing a window needs,
// and is let go at once.
bool lockHeld(const QString& path)
{
    const Fd lock{::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    struct stat st {};
    if (lock.fd < 0 || ::fstat(lock.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (::flock(lock.fd, LOCK_SH | LOCK_NB) == 0) {
        ::flock(lock.fd, LOCK_UN);
        return false;
    }
    return errno == EWOULDBLOCK;
}

// At most `limit` bytes of the plain file at `path`; none from anything else,
// and a FIFO put there does not stop the reader.
std::optional<QByteArray> plainFile(const QString& path, qint64 limit)
{
    const Fd file{::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    struct stat st {};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    QByteArray bytes(limit, '\0');
    const std::optional<std::size_t> got = readUpTo(file.fd, bytes.data(), static_cast<std::size_t>(limit));
    if (!got)
        return std::nullopt;
    bytes.truncate(static_cast<qsizetype>(*got));
    return bytes;
}

} // namespace

QString publish(const PanelStatus& status, const std::optional<PanelSession>& session)
{
    const std::string text = PanelFile::write(status, QCoreApplication::applicationPid(), session);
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

std::optional<PanelFile::Read> fromRunningWindow()
{
    // One byte beyond the largest text a window writes tells a larger file apart.
    const auto bytes = plainFile(panelPath(), static_cast<qint64>(PanelFile::MaxBytes) + 1);
    if (!bytes)
        return std::nullopt;
    const auto read = PanelFile::read(bytes->toStdString());
    if (!read)
        return std::nullopt;

    // The lock may be in either of its places. Held first: the lock's text is
    // then a plain file's, and names its holder.
    for (const QString& lockPath : InstanceLock::paths()) {
        if (!lockHeld(lockPath))
            continue;
        if (InstanceLock::holder(lockPath) == read->pid)
            return read;
    }
    return std::nullopt;
}

} // namespace PanelChannel
