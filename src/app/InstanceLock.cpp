#include "InstanceLock.h"

#include "PanelChannel.h"
#include "QtSettingsStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Take { Ours, Held, Unusable };

QString reason(const QString& path, int error)
{
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return QCoreApplication::translate("InstanceLock", "%1: the folder is missing").arg(path);
    if (error == EACCES || error == EPERM || error == EROFS)
        return QCoreApplication::translate("InstanceLock", "%1: permission denied").arg(path);
    if (error == EISDIR || error == ELOOP || error == ENXIO)
        return QCoreApplication::translate("InstanceLock", "%1: it is not a plain file").arg(path);
    return QCoreApplication::translate("InstanceLock", "%1: it cannot be made").arg(path);
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Takes the lock at `path` into `fd`. Opened without blocking, as a FIFO
// there would stop the start for ever; only a plain file is taken, and
// anything else there is an unusable place like a missing folder.
Take take(const QString& path, int& fd, QString& why)
{
    const QByteArray name = QFile::encodeName(path);
    // A holder that ends unlinks its file while it still holds it: a file
    // locked here after that is no longer the lock, and is opened again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd < 0) {
            why = reason(path, errno);
            return Take::Unusable;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            why = reason(path, EISDIR);
            return Take::Unusable;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                return Take::Held;
            why = reason(path, error);
            return Take::Unusable;
        }
        struct stat named {};
        if (::stat(name.constData(), &named) == 0 && sameFile(named, opened))
            break;
        ::close(fd);
        fd = -1;
    }
    if (fd < 0) {
        why = reason(path, EAGAIN);
        return Take::Unusable;
    }
    // Named as readers of the lock expect it: the process, the program, the host.
    const QByteArray text = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                            QCoreApplication::applicationName().toUtf8() + '\n' +
                            QSysInfo::machineHostName().toUtf8() + '\n';
    // The lock is the flock: a text that cannot be written leaves it held.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::write(fd, text.constData(), static_cast<size_t>(text.size()));
    }
    return Take::Ours;
}

} // namespace

QStringList InstanceLock::paths()
{
    const QString name = QtSettingsStore::applicationName() + QStringLiteral(".lock");
    QStringList out;
    // Empty where the runtime folder cannot be made or is another user's.
    const QString runtime = PanelChannel::runtimeFolder();
    if (!runtime.isEmpty())
        out << runtime + QLatin1Char('/') + name;
    out << QFileInfo(QtSettingsStore::location()).absolutePath() + QLatin1Char('/') + name;
    return out;
}

qint64 InstanceLock::holder(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return 0;
    struct stat st {};
    char bytes[32] = {};
    ssize_t got = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        got = ::read(fd, bytes, sizeof bytes - 1);
    ::close(fd);
    if (got <= 0)
        return 0;
    const QByteArray text(bytes, static_cast<qsizetype>(got));
    bool ok = false;
    const qint64 pid = text.left(text.indexOf('\n')).toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

InstanceLock::~InstanceLock() { release(); }

void InstanceLock::release()
{
    for (const Taken& t : held_) {
        // Unlinked while still held, and only where the name is still this
        // lock's: a folder made again may hold another copy's by now.
        const QByteArray name = QFile::encodeName(t.path);
        struct stat named {};
        struct stat ours {};
        if (::stat(name.constData(), &named) == 0 && ::fstat(t.fd, &ours) == 0 && sameFile(named, ours))
            ::unlink(name.constData());
        ::close(t.fd);
    }
    held_.clear();
}

InstanceLock::Claim InstanceLock::claim()
{
    why_.clear();
    release();
    QStringList failures;
    for (const QString& path : paths()) {
        int fd = -1;
        QString why;
        switch (take(path, fd, why)) {
        case Take::Ours:
            held_.push_back({path, fd});
            break;
        case Take::Held:
            // A copy that started while the runtime folder was unusable, or
            // after it was removed, may hold only the later place.
            release();
            return Claim::Held;
        case Take::Unusable:
            failures << why;
            break;
        }
    }
    if (!held_.empty())
        return Claim::Ours;
    why_ = failures.join(QStringLiteral("; "));
    return Claim::Impossible;
}
