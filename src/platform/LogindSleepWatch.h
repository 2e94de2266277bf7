#pragma once

#include <QDBusConnection>
#include <QObject>

#include <functional>

class QDBusMessage;
class QDBusServiceWatcher;

// The machine's sleep as logind tells it on the system bus. While the
// program runs it holds a delay inhibitor lock, so that the machine waits
// for it at PrepareForSleep(true): `sleeps` runs then, and only after it has
// returned is the lock's descriptor closed. PrepareForSleep(false) runs
// `wakes` and takes a new lock; so does a logind that comes back under a new
// owner. No system bus, no logind or a refused lock: no lock, and nothing
// else changes.
class LogindSleepWatch final : public QObject {
    Q_OBJECT
public:
    LogindSleepWatch(std::function<void()> sleeps, std::function<void()> wakes,
                     QDBusConnection bus = QDBusConnection::systemBus(), QObject* parent = nullptr);
    ~LogindSleepWatch() override;

    bool holdsLock() const { return lockFd_ >= 0; }

private slots:
    void prepareForSleep(const QDBusMessage& message);

private:
    void ownerChanged(const QString& newOwner);
    void takeLock();
    void releaseLock();
    void woke();

    std::function<void()> sleeps_;
    std::function<void()> wakes_;
    QDBusConnection bus_;
    QDBusServiceWatcher* watcher_ = nullptr;
    int lockFd_ = -1;
    bool sleeping_ = false;
    quint64 generation_ = 0; // a lock granted before the last sleep or owner change comes too late
};
