#pragma once
// The request/reply exchange over one connection: sends a request, reads the reply's header
// and payload, checks the signature and inflates a compressed payload. Any transport failure
// (timeout, lost connection, a reply that is not a cubeSQL packet) closes the connection, since
// the stream can no longer be trusted to be in step; an error reply from the server does not.
#include "platform/cubesql/CubeSQLProtocol.h"
#include "platform/cubesql/CubeSQLReplyHeader.h"
#include "platform/cubesql/CubeSQLSocket.h"

#include <QtCore/QByteArray>

#include <mutex>

namespace platform::cubesql {

struct CubeSQLReply {
    CubeSQLReplyHeader header;
    QByteArray payload; // inflated
    bool isError() const { return header.errorCode != 0 && header.errorCode != kEndOfChunks; }
    // The server's error as the user sees it: its code and text (NUL and blanks trimmed).
    Failure failure() const;
};

class CubeSQLChannel {
public:
    // The largest payload accepted from the server.
    static constexpr uint32_t kMaxPacketSize = 1u << 30;

    // Held for a whole exchange (a request and every packet of its reply), so that exchanges
    // from different callers never interleave on the stream.
    std::mutex inUse;

    Failure open(const QString &host, int port, int timeoutMs) { return socket_.open(host, port, timeoutMs); }
    void close() { socket_.close(); }
    bool isOpen() const { return socket_.isOpen(); }

    Failure send(const QByteArray &request, int timeoutMs);
    Failure receive(CubeSQLReply &reply, int timeoutMs);
    Failure exchange(const QByteArray &request, CubeSQLReply &reply, int timeoutMs);

private:
    Failure readReply(CubeSQLReply &reply, int timeoutMs);
    Failure closeOn(Failure failure);

    CubeSQLSocket socket_;
};

} // namespace platform::cubesql
