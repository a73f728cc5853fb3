#pragma once
// A blocking TCP connection with deadlines, over POSIX sockets rather than QTcpSocket so that
// the connection can be used from whichever thread holds the database (a task's thread or the
// UI thread) without an event loop. A deadline bounds a whole transfer (bytes that trickle in
// do not extend it); a transfer without one (QDeadlineTimer::Forever) waits until the bytes
// come, the server closes the connection, or another thread cancels the wait.
//
//   closed --open()--> open --close() or any failure--> closed
#include "platform/cubesql/CubeSQLProtocol.h"

#include <QtCore/QByteArray>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QString>

#include <atomic>

struct addrinfo;

namespace platform::cubesql {

class CubeSQLSocket {
public:
    CubeSQLSocket();
    ~CubeSQLSocket();
    CubeSQLSocket(const CubeSQLSocket &) = delete;
    CubeSQLSocket &operator=(const CubeSQLSocket &) = delete;

    Failure open(const QString &host, int port, int timeoutMs);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }

    Failure sendAll(const QByteArray &bytes, const QDeadlineTimer &deadline);
    // Reads exactly `count` bytes into `out`; fails when they have not all come by `deadline`.
    Failure receive(qsizetype count, QByteArray &out, const QDeadlineTimer &deadline);
    // Fails when bytes wait to be read (a reply nobody asked for) or the server has closed
    // the connection; reads nothing.
    Failure checkNothingPending();
    // Whether bytes wait to be read now (an end of the stream is none); reads nothing.
    bool bytesPending() const;

    // Ends the current or next wait with a Cancelled failure; callable from any thread.
    void cancel();
    // Forgets a cancel, before a new exchange begins.
    void clearCancel();

private:
    Failure connectTo(const ::addrinfo *address, int timeoutMs);
    Failure waitFor(short events, const QDeadlineTimer &deadline) const;
    // Read by isOpen() on any thread while an exchange runs on another.
    std::atomic<int> fd_{-1};
    // An eventfd that wakes a wait when the exchange is cancelled.
    int wake_ = -1;
    std::atomic<bool> cancelled_{false};
};

} // namespace platform::cubesql
