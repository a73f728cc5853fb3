/*
 * Both ends of the hand-over live here and meet at a socket name computed from the key. HandOver
 * has to fail before Listen is called, because Listen removes whatever socket holds the name when
 * its first attempt to listen fails. On the listening side a connection passes from accept to
 * readFrom, which answers the sender and then raises FilesArrived.
 */
#include "platform/system/SingleInstance.h"

#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#include <unistd.h>

namespace platform {

namespace {
constexpr char acknowledgement = 'k';
}

SingleInstance::SingleInstance(const QString &key, QObject *parent) : QObject(parent), name_(serverName(key)) {}

SingleInstance::~SingleInstance() = default;

// The runtime folder is the user's own (0700); without one, the name carries the user id.
QString SingleInstance::serverName(const QString &key)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return QDir(runtime).filePath(key + QStringLiteral(".socket"));
    return key + QStringLiteral("-") + QString::number(getuid());
}

// The timeout applies to each wait separately, so with 3000 the call can block for longer than
// three seconds in total.
bool SingleInstance::HandOver(const QStringList &files, int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray message;
    {
        QDataStream out(&message, QIODevice::WriteOnly);
        out << files;
    }
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    return socket.read(1) == QByteArray(1, acknowledgement);
}

bool SingleInstance::Listen()
{
    if (!server_) {
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
    }
    if (server_->listen(name_))
        return true;
    // Nobody answered a hand-over, so a socket found here is a leftover.
    QLocalServer::removeServer(name_);
    return server_->listen(name_);
}

void SingleInstance::accept()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // Bytes that arrived before readyRead was connected may raise no further signal, so they
        // are read at once.
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

// The list may arrive in pieces: a stream transaction waits until it is complete.
void SingleInstance::readFrom(QLocalSocket *socket)
{
    QDataStream in(socket);
    in.startTransaction();
    QStringList files;
    in >> files;
    // A failed commit rolls the socket back, so the next readyRead reads the list again from its
    // first byte.
    if (!in.commitTransaction())
        return;
    socket->write(QByteArray(1, acknowledgement));
    // The answer is pushed out before the callback, so a slow callback does not run down the
    // sender's timeout.
    socket->flush();
    if (FilesArrived)
        FilesArrived(files);
}

} // namespace platform
