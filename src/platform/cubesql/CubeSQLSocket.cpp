#include "platform/cubesql/CubeSQLSocket.h"

#include <QtCore/QDeadlineTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::cubesql {

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Waits until `fd` is ready for `events` or the deadline passes; false on timeout.
bool waitFor(int fd, short events, const QDeadlineTimer &deadline)
{
    for (;;) {
        pollfd p{fd, events, 0};
        const int rc = ::poll(&p, 1, int(deadline.remainingTime()));
        if (rc > 0)
            return true;
        if (rc == 0)
            return false;
        if (errno != EINTR)
            return true; // let the following call report the error
    }
}

Failure timeoutFailure()
{
    return {clienterror::Timeout, QStringLiteral("Timeout while waiting for the server.")};
}

} // namespace

Failure CubeSQLSocket::open(const QString &host, int port, int timeoutMs)
{
    close();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *addresses = nullptr;
    const QByteArray service = QByteArray::number(port);
    const int rc = ::getaddrinfo(host.toUtf8().constData(), service.constData(), &hints, &addresses);
    if (rc != 0)
        return {clienterror::InvalidHostOrPort,
                QStringLiteral("Unable to find the server %1: %2").arg(host, QString::fromLocal8Bit(gai_strerror(rc)))};

    Failure failure;
    for (const addrinfo *a = addresses; a; a = a->ai_next) {
        failure = connectTo(a, timeoutMs);
        if (!failure)
            break;
    }
    ::freeaddrinfo(addresses);
    if (failure)
        failure.message = QStringLiteral("Unable to connect to %1:%2 (%3)").arg(host).arg(port).arg(failure.message);
    return failure;
}

Failure CubeSQLSocket::connectTo(const addrinfo *address, int timeoutMs)
{
    fd_ = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, address->ai_protocol);
    if (fd_ < 0)
        return {clienterror::ConnectFailed, systemError(errno)};
    int error = 0;
    if (::connect(fd_, address->ai_addr, address->ai_addrlen) != 0) {
        error = errno;
        if (error == EINPROGRESS) {
            if (!waitFor(fd_, POLLOUT, QDeadlineTimer(timeoutMs))) {
                close();
                return {clienterror::Timeout, QStringLiteral("timeout")};
            }
            socklen_t length = sizeof error;
            ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length);
        }
    }
    if (error != 0) {
        close();
        return {clienterror::ConnectFailed, systemError(error)};
    }
    const int on = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return {};
}

void CubeSQLSocket::close()
{
    const int fd = fd_.exchange(-1);
    if (fd >= 0)
        ::close(fd);
}

Failure CubeSQLSocket::sendAll(const QByteArray &bytes, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd_, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitFor(fd_, POLLOUT, deadline))
                return timeoutFailure();
        } else if (n < 0 && errno != EINTR) {
            return {clienterror::SendFailed, QStringLiteral("Unable to send to the server: %1").arg(systemError(errno))};
        }
    }
    return {};
}

Failure CubeSQLSocket::receive(qsizetype count, QByteArray &out, int timeoutMs)
{
    // The buffer grows with the bytes that arrived, never ahead of them: a length the server
    // announces cannot claim memory by itself.
    constexpr qsizetype kStep = 64 * 1024;
    QDeadlineTimer deadline(timeoutMs);
    out.clear();
    while (out.size() < count) {
        const qsizetype at = out.size();
        const qsizetype want = std::min(kStep, count - at);
        out.resize(at + want);
        const ssize_t n = ::recv(fd_, out.data() + at, size_t(want), 0);
        out.resize(at + std::max<qsizetype>(n, 0));
        if (n > 0) {
            // A reply that keeps arriving is not late: only a silence of timeoutMs ends the wait.
            deadline.setRemainingTime(timeoutMs);
        } else if (n == 0) {
            return {clienterror::ConnectionClosed, QStringLiteral("The server closed the connection.")};
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!waitFor(fd_, POLLIN, deadline))
                return timeoutFailure();
        } else if (errno != EINTR) {
            return {clienterror::ConnectionClosed,
                    QStringLiteral("Connection to the server lost: %1").arg(systemError(errno))};
        }
    }
    return {};
}

} // namespace platform::cubesql
