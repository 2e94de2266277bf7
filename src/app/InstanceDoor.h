#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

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

    // What the running copy made of an addition: why it refused it (0: it
    // did not), the period's added seconds after it, and the caption's line.
    struct Answer {
        int refusal = 0;
        std::int32_t added = 0;
        std::string line;
    };
    using AddTime = std::function<Answer(std::int64_t seconds)>;
    // The running copy's side; without it, an addition is dropped with the caller.
    void setAddTime(AddTime addTime) { addTime_ = std::move(addTime); }
    // From a `--add-time` start: none when no running copy answered.
    static std::optional<Answer> askToAdd(const QString& path, std::int64_t seconds);

signals:
    void knocked();

private:
    void answer(class QLocalSocket* visitor);

    QLocalServer* server_ = nullptr;
    AddTime addTime_;
};
