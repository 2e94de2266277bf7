#include "InstanceDoor.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <charconv>
#include <cstdio>

namespace {
constexpr char Knock[] = "forward\n";
constexpr int KnockWaitMs = 2000; // a copy busy in its own message box may answer late
constexpr char AddWord[] = "add-time ";
// A request is one short line; more without a line end is no caller of ours.
constexpr qint64 MaxRequest = 64;
constexpr int AnswerWaitMs = 10000;
}

InstanceDoor::InstanceDoor(const QString& path, QObject* parent) : QObject(parent), server_(new QLocalServer(this))
{
    // The lock is ours, so a socket left there is a dead copy's.
    QLocalServer::removeServer(path);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path)) {
        std::fprintf(stderr, "vadizi: a second start cannot bring this window forward (%s: %s)\n", qPrintable(path),
                     qPrintable(server_->errorString()));
        return;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* visitor = server_->nextPendingConnection()) {
            connect(visitor, &QLocalSocket::disconnected, visitor, &QObject::deleteLater);
            connect(visitor, &QLocalSocket::readyRead, this, [this, visitor] { answer(visitor); });
        }
    });
}

// Only a whole request counts; anything else is dropped with the caller.
void InstanceDoor::answer(QLocalSocket* visitor)
{
    const QByteArray head = visitor->peek(MaxRequest + 1);
    const QByteArray knock(Knock), word(AddWord);
    if (head.startsWith(knock)) {
        visitor->read(knock.size());
        emit knocked();
        visitor->disconnectFromServer();
        return;
    }
    if (!knock.startsWith(head) && !head.startsWith(word) && !word.startsWith(head)) {
        visitor->disconnectFromServer();
        return;
    }
    const qsizetype end = head.indexOf('\n');
    if (end < 0) {
        if (head.size() > MaxRequest)
            visitor->disconnectFromServer();
        return;
    }
    visitor->read(end + 1);
    const QByteArray number = head.mid(word.size(), end - word.size());
    std::int64_t seconds = 0;
    const auto [at, ec] = std::from_chars(number.constData(), number.constData() + number.size(), seconds);
    if (!addTime_ || !head.startsWith(word) || number.isEmpty() || ec != std::errc()
        || at != number.constData() + number.size()) {
        visitor->disconnectFromServer();
        return;
    }
    const Answer a = addTime_(seconds);
    visitor->write(QByteArray::number(a.refusal) + ' ' + QByteArray::number(a.added) + ' '
                   + QByteArray::fromStdString(a.line).replace('\n', ' ') + '\n');
    visitor->flush();
    visitor->disconnectFromServer();
}

std::optional<InstanceDoor::Answer> InstanceDoor::askToAdd(const QString& path, std::int64_t seconds)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(KnockWaitMs))
        return std::nullopt;
    socket.write(QByteArray(AddWord) + QByteArray::number(qint64(seconds)) + '\n');
    if (!socket.waitForBytesWritten(KnockWaitMs))
        return std::nullopt;
    // The window may be busy in a message box of its own for a while.
    while (!socket.canReadLine() && socket.state() == QLocalSocket::ConnectedState)
        if (!socket.waitForReadyRead(AnswerWaitMs))
            break;
    const QByteArray line = socket.readLine(4096);
    const QList<QByteArray> parts = line.left(line.size() - 1).split(' ');
    bool refusalOk = false, addedOk = false;
    Answer a;
    if (parts.size() < 2 || !line.endsWith('\n'))
        return std::nullopt;
    a.refusal = parts[0].toInt(&refusalOk);
    a.added = parts[1].toInt(&addedOk);
    if (!refusalOk || !addedOk)
        return std::nullopt;
    const qsizetype from = parts[0].size() + parts[1].size() + 2;
    if (from < line.size())
        a.line = line.mid(from, line.size() - 1 - from).toStdString();
    return a;
}

bool InstanceDoor::knock(const QString& path)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(KnockWaitMs))
        return false;
    socket.write(Knock, sizeof Knock - 1);
    const bool sent = socket.waitForBytesWritten(KnockWaitMs);
    socket.disconnectFromServer();
    return sent;
}
