#pragma once
// A blocking TCP connection with deadlines, over POSIX sockets rather than QTcpSocket so that
// the connection can be used from whichever thread holds the database (a task's thread or the
// UI thread) without an event loop. Every wait is bounded: connecting, sending and receiving
// fail with a timeout instead of hanging when the server stops answering.
//
//   closed --open()--> open --close() or any failure--> closed
#include "platform/cubesql/CubeSQLProtocol.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <atomic>

struct addrinfo;

namespace platform::cubesql {

class CubeSQLSocket {
public:
    CubeSQLSocket() = default;
    ~CubeSQLSocket() { close(); }
    CubeSQLSocket(const CubeSQLSocket &) = delete;
    CubeSQLSocket &operator=(const CubeSQLSocket &) = delete;

    Failure open(const QString &host, int port, int timeoutMs);
    void close();
    bool isOpen() const { return fd_ >= 0; }

    Failure sendAll(const QByteArray &bytes, int timeoutMs);
    // Reads exactly `count` bytes into `out`; fails when no byte arrives for `timeoutMs`.
    Failure receive(qsizetype count, QByteArray &out, int timeoutMs);

private:
    Failure connectTo(const ::addrinfo *address, int timeoutMs);
    // Read by isOpen() on any thread while an exchange runs on another.
    std::atomic<int> fd_{-1};
};

} // namespace platform::cubesql
