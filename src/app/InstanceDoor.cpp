#include "InstanceDoor.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <cstdio>

namespace {
constexpr char Knock[] = "forward\n";
constexpr int KnockWaitMs = 2000; // a copy busy in its own message box may answer late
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
            connect(visitor, &QLocalSocket::readyRead, this, [this, visitor] {
                // Only the whole word counts; anything else is dropped with the caller.
                if (visitor->bytesAvailable() >= qint64(sizeof Knock - 1)) {
                    if (visitor->read(sizeof Knock - 1) == QByteArray(Knock))
                        emit knocked();
                    visitor->disconnectFromServer();
                }
            });
        }
    });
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
