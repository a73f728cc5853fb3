/*
 * Carries bytes over one non-blocking TCP connection, with waits that a deadline or a cancel from
 * another thread can end. Sending and receiving try the system call first and go to waitFor only
 * when the kernel has no room or no data. There poll watches the connection beside an eventfd that
 * cancel() writes to. A cancel sticks until clearCancel(), so waits begun after it fail at once
 * too. Results come back as a Failure, which tests false on success.
 */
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
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::cubesql {

namespace {

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

Failure timeoutFailure() { return {clienterror::Timeout, QStringLiteral("Timeout while waiting for the server.")}; }

Failure cancelledFailure() { return {clienterror::Cancelled, QStringLiteral("Waiting for the server was cancelled.")}; }

} // namespace

// Non-blocking, so that clearCancel() returns at once when no cancel was made.
CubeSQLSocket::CubeSQLSocket() : wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

CubeSQLSocket::~CubeSQLSocket()
{
    close();
    if (wake_ >= 0)
        ::close(wake_);
}

// The flag is set before the write: a wait woken by the eventfd must find it set, or it would take
// the wake-up for a ready socket.
void CubeSQLSocket::cancel()
{
    cancelled_ = true;
    const uint64_t one = 1;
    if (wake_ >= 0)
        (void)!::write(wake_, &one, sizeof one);
}

// One read empties the eventfd however many cancels were made: after three the counter is 3, and
// the read takes it to 0. Left unread, it would make each later poll return at once.
void CubeSQLSocket::clearCancel()
{
    uint64_t count = 0;
    if (wake_ >= 0)
        (void)!::read(wake_, &count, sizeof count);
    cancelled_ = false;
}

// Waits until the socket is ready for `events`, the deadline passes or the wait is cancelled.
Failure CubeSQLSocket::waitFor(short events, const QDeadlineTimer &deadline) const
{
    for (;;) {
        if (cancelled_)
            return cancelledFailure();
        pollfd p[2] = {{fd_, events, 0}, {wake_, POLLIN, 0}};
        // A deadline of Forever has a remaining time of -1, which poll takes as no limit; a passed
        // one gives 0, a single look without waiting. The cap keeps the 64-bit time within an int.
        const int rc = ::poll(p, wake_ >= 0 ? 2 : 1, int(std::min<qint64>(deadline.remainingTime(), 1 << 30)));
        if (cancelled_)
            return cancelledFailure();
        if (rc > 0)
            return {};
        if (rc == 0)
            return timeoutFailure();
        // An interrupted poll goes round again with the time still left, so signals don't lengthen
        // the wait.
        if (errno != EINTR)
            return {}; // let the following call report the error
    }
}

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
    // Addresses are tried in the resolver's order until one connects, each with the full timeout:
    // two silent ones at 5000 ms take about 10 seconds. If none connects, the last one's failure
    // is reported.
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
            if (Failure failure = waitFor(POLLOUT, QDeadlineTimer(timeoutMs))) {
                close();
                if (failure.code == clienterror::Timeout)
                    failure.message = QStringLiteral("timeout");
                return failure;
            }
            // Writable means only that the attempt has ended, well or badly; SO_ERROR tells which,
            // 0 being success.
            socklen_t length = sizeof error;
            ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length);
        }
    }
    if (error != 0) {
        close();
        return {clienterror::ConnectFailed, systemError(error)};
    }
    // Small requests leave at once instead of waiting for earlier data to be acknowledged.
    const int on = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return {};
}

void CubeSQLSocket::close()
{
    // The exchange lets just one of several callers obtain the descriptor, so it is closed once; a
    // second close could hit a number already reused elsewhere in the process.
    const int fd = fd_.exchange(-1);
    if (fd >= 0)
        ::close(fd);
}

// The deadline counts only while the kernel's buffer is full. After a failure, part of the bytes
// may already have gone out.
Failure CubeSQLSocket::sendAll(const QByteArray &bytes, const QDeadlineTimer &deadline)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error here, where SIGPIPE
        // would by default end the process.
        const ssize_t n = ::send(fd_, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (Failure failure = waitFor(POLLOUT, deadline))
                return failure;
        } else if (n < 0 && errno != EINTR) {
            return {clienterror::SendFailed,
                    QStringLiteral("Unable to send to the server: %1").arg(systemError(errno))};
        }
    }
    return {};
}

Failure CubeSQLSocket::checkNothingPending()
{
    char byte = 0;
    for (;;) {
        // Peeking leaves the byte in the stream, and an empty queue (EAGAIN) is the good outcome.
        const ssize_t n = ::recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        if (n > 0)
            return outOfStep();
        if (n == 0)
            return {clienterror::ConnectionClosed, QStringLiteral("The server closed the connection.")};
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return {};
        if (errno != EINTR)
            return {clienterror::ConnectionClosed,
                    QStringLiteral("Connection to the server lost: %1").arg(systemError(errno))};
    }
}

// False also when the connection has ended or failed; checkNothingPending() tells those cases
// apart.
bool CubeSQLSocket::bytesPending() const
{
    char byte = 0;
    ssize_t n = 0;
    do
        n = ::recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    return n > 0;
}

Failure CubeSQLSocket::receive(qsizetype count, QByteArray &out, const QDeadlineTimer &deadline)
{
    // The buffer grows with the bytes that arrived, never ahead of them: a length the server
    // announces cannot claim memory by itself.
    constexpr qsizetype kStep = 64 * 1024;
    out.clear();
    while (out.size() < count) {
        const qsizetype at = out.size();
        // For a count of 150000 the steps ask for at most 65536, 65536 and 18928 bytes; a short
        // read just adds more rounds.
        const qsizetype want = std::min(kStep, count - at);
        out.resize(at + want);
        const ssize_t n = ::recv(fd_, out.data() + at, size_t(want), 0);
        // Cuts off the part of the step that was not filled, so out holds received bytes only,
        // also when a failure is returned.
        out.resize(at + std::max<qsizetype>(n, 0));
        if (n > 0) {
            // A reply that keeps arriving is still late once the deadline has passed.
            if (cancelled_)
                return cancelledFailure();
            // A reply completed by this very read is accepted even if the deadline has just
            // passed.
            if (deadline.hasExpired() && out.size() < count)
                return timeoutFailure();
        } else if (n == 0) {
            return {clienterror::ConnectionClosed, QStringLiteral("The server closed the connection.")};
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (Failure failure = waitFor(POLLIN, deadline))
                return failure;
        } else if (errno != EINTR) {
            return {clienterror::ConnectionClosed,
                    QStringLiteral("Connection to the server lost: %1").arg(systemError(errno))};
        }
    }
    return {};
}

} // namespace platform::cubesql
