#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>

// The single-instance lock of one store. It lives in the user's runtime
// folder; where that folder is missing or cannot hold it, beside the
// settings file. Two copies on one store would each save their own used
// time over the other's, so a copy that can take it nowhere does not run.
class InstanceLock {
public:
    enum class Claim { Ours, Held, Impossible };

    // Where the lock may be, in the order a start tries them: the runtime
    // folder's (when there is one), then the one beside the settings file.
    // A reader that asks whether a window runs asks each of them.
    static QStringList paths();

    Claim claim();
    // Why no place could hold the lock, after Claim::Impossible.
    QString why() const { return why_; }

private:
    std::unique_ptr<QLockFile> held_;
    QString why_;
};
