#include "InstanceLock.h"

#include "PanelChannel.h"
#include "QtSettingsStore.h"

#include <QFileInfo>

namespace {

QString reason(const QLockFile& lock, const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("%1: the folder is missing").arg(path);
    if (lock.error() == QLockFile::PermissionError)
        return QStringLiteral("%1: permission denied").arg(path);
    return QStringLiteral("%1: it cannot be made").arg(path);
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

InstanceLock::Claim InstanceLock::claim()
{
    why_.clear();
    held_.reset();
    QStringList failures;
    for (const QString& path : paths()) {
        auto lock = std::make_unique<QLockFile>(path);
        // A copy that was killed leaves its lock behind; QLockFile finds its
        // process gone and takes the lock over.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            if (!held_)
                held_ = std::move(lock);
            // A later place is only looked at: a copy that started while the
            // runtime folder was unusable may hold the lock there.
            continue;
        }
        if (lock->error() == QLockFile::LockFailedError) {
            held_.reset();
            return Claim::Held;
        }
        if (!held_)
            failures << reason(*lock, path);
    }
    if (held_)
        return Claim::Ours;
    why_ = failures.join(QStringLiteral("; "));
    return Claim::Impossible;
}
