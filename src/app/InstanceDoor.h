#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// The running copy's door: a local socket in the user's runtime folder on
// which a second start knocks, so that the first comes forward even where
// no task bar or tray shows it.
class InstanceDoor final : public QObject {
    Q_OBJECT
public:
    // Opened by the copy that holds the single-instance lock only.
    explicit InstanceDoor(const QString& path, QObject* parent = nullptr);

    // From a second start: whether the running copy heard it.
    static bool knock(const QString& path);

signals:
    void knocked();

private:
    QLocalServer* server_ = nullptr;
};
