#pragma once
// The request/reply exchange over one connection: sends a request, reads the reply's header
// and payload, checks the signature and inflates a compressed payload. Any transport failure
// (timeout, lost connection, a reply that is not a cubeSQL packet) closes the connection, since
// the stream can no longer be trusted to be in step; an error reply from the server does not,
// but bytes found waiting before a request goes out, or right behind a reply (a reply nobody
// asked for, maybe read in place of the one asked for) close it too, rather than being read as
// the answer to the new request.
// A reply must arrive whole by its deadline (if it has one), counted from its request, and fit
// the budget of its result; the budget is checked before memory is taken for its payload. A
// cursor's data packets may go to a reader as they come (CubeSQLResultBudget::readPayload)
// rather than being held whole.
#include "platform/cubesql/CubeSQLProtocol.h"
#include "platform/cubesql/CubeSQLReplyHeader.h"
#include "platform/cubesql/CubeSQLResultBudget.h"
#include "platform/cubesql/CubeSQLSocket.h"

#include <QtCore/QByteArray>
#include <QtCore/QDeadlineTimer>

#include <atomic>
#include <mutex>

namespace platform::cubesql {

struct CubeSQLReply {
    CubeSQLReplyHeader header;
    QByteArray payload; // inflated; of an error, the start of its text
    // Set when the result's budget refused the packet before its payload was read (the payload
    // is then empty, read past).
    Failure refused;
    bool isError() const { return header.errorCode != 0 && header.errorCode != kEndOfChunks; }
    // The server's error as the user sees it: its code and text (NUL and blanks trimmed, cut
    // to a readable length).
    Failure failure() const;
};

class CubeSQLChannel {
public:
    // The largest payload accepted from the server.
    static constexpr uint32_t kMaxPacketSize = 1u << 30;
    // How much of an error text is kept; the rest is read in steps and dropped.
    static constexpr qsizetype kMaxErrorBytesKept = 4 * 1024;
    static constexpr qsizetype kErrorTextStep = 64 * 1024;

    // Held for a whole exchange (a request and every packet of its reply), so that exchanges
    // from different callers never interleave on the stream; taken through CubeSQLChannelHold.
    std::mutex inUse;

    Failure open(const QString &host, int port, int timeoutMs) { return socket_.open(host, port, timeoutMs); }
    void close() { socket_.close(); }
    bool isOpen() const { return socket_.isOpen(); }
    // The socket, for a watch to wait on (-1 while closed); it reads nothing from it.
    int descriptor() const { return socket_.descriptor(); }
    // Fails when bytes wait to be read, or the server has closed the connection.
    Failure checkNothingPending() { return socket_.checkNothingPending(); }

    Failure send(const QByteArray &request, const QDeadlineTimer &deadline);
    Failure receive(CubeSQLReply &reply, const QDeadlineTimer &deadline, CubeSQLResultBudget &budget);
    // Sends a new request and reads its reply, both by `deadline`; first makes sure that no
    // byte of an earlier reply is still waiting.
    Failure exchange(const QByteArray &request, CubeSQLReply &reply, const QDeadlineTimer &deadline,
                     CubeSQLResultBudget &budget);
    // The same for a request that continues the reply under way (a cursor packet's ACK),
    // whose next packet the server may have sent already.
    Failure proceed(const QByteArray &request, CubeSQLReply &reply, const QDeadlineTimer &deadline,
                    CubeSQLResultBudget &budget);

    // Ends the exchange under way (or the next one) with a Cancelled failure; any thread.
    void cancel() { socket_.cancel(); }
    void clearCancel() { socket_.clearCancel(); }

    // The connection is to end with `goodbye` once no exchange holds the channel (a window
    // closing on the interface thread does not wait for the request in flight); any thread.
    // Paid by CubeSQLChannelHold.
    void oweGoodbye(const QByteArray &goodbye);
    bool goodbyeOwed() const { return goodbyeOwed_; }
    // With the channel held: sends an owed goodbye as far as the socket takes it at once, its
    // answer not waited for, and closes the connection.
    void payGoodbye();

private:
    Failure readReply(CubeSQLReply &reply, const QDeadlineTimer &deadline, CubeSQLResultBudget &budget);
    Failure streamPayload(const CubeSQLReplyHeader &header, const QDeadlineTimer &deadline,
                          CubeSQLResultBudget &budget);
    Failure readErrorText(CubeSQLReply &reply, const QDeadlineTimer &deadline);
    // Reads `count` bytes and keeps the first `keep` of them in `kept`, in steps.
    Failure readPast(qint64 count, qsizetype keep, QByteArray &kept, const QDeadlineTimer &deadline);
    Failure closeOn(Failure failure);

    CubeSQLSocket socket_;
    std::atomic<bool> goodbyeOwed_{false};
    std::mutex goodbyeMutex_; // guards goodbye_
    QByteArray goodbye_;
};

} // namespace platform::cubesql
