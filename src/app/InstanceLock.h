#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The single-instance lock of one store: a flock() on a plain file, which
// the kernel lets go with its holder however it ends. It is taken in the
// user's runtime folder and beside the settings file, in each place that
// can hold it, and kept for the life of the process: a runtime folder
// removed under a running copy (a log-out of another session of the same
// user) takes its lock with it, and the one beside the settings file still
// refuses a second copy. Two copies on one store would each save their own
// used time over the other's, so a copy that can take it nowhere does not run.
class InstanceLock {
public:
    enum class Claim { Ours, Held, Impossible };

    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    // Where the lock may be, in the order a start tries them: the runtime
    // folder's (when there is one), then the one beside the settings file.
    // A reader that asks whether a window runs asks each of them.
    static QStringList paths();
    // The process id the lock file at `path` names; 0 where it names none
    // or is no plain file. Whether it is held is the reader's to ask.
    static qint64 holder(const QString& path);

    Claim claim();
    // Why no place could hold the lock, after Claim::Impossible.
    QString why() const { return why_; }

private:
    void release();

    struct Taken {
        QString path;
        int fd;
    };
    std::vector<Taken> held_;
    QString why_;
};
