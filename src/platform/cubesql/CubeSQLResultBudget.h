#pragma once
// What one reply may still bring: rows and bytes, counted over every packet of a cursor. Each
// packet is charged before memory is taken for it (from the sizes its header announces), so a
// reply that claims more than the connection allows ends before it costs anything.
#include "platform/cubesql/CubeSQLProtocol.h"

#include <QtCore/QtGlobal>

#include <cstdint>
#include <functional>

namespace platform::cubesql {

class CubeSQLPayloadStream;
struct CubeSQLReplyHeader;

class CubeSQLResultBudget {
public:
    CubeSQLResultBudget(int64_t rows, int64_t bytes) : maxRows_(rows), maxBytes_(bytes), rows_(rows), bytes_(bytes) {}

    // Take `count` rows / bytes; false (and nothing taken) when they do not fit.
    bool takeRows(int64_t count) { return take(rows_, count); }
    bool takeBytes(int64_t count) { return take(bytes_, count); }
    bool fitsBytes(int64_t count) const { return count >= 0 && count <= bytes_; }

    // The failure of a reply that does not fit.
    Failure exceeded() const
    {
        return {clienterror::ResultTooLarge,
                QStringLiteral("The server's reply is larger than this connection accepts for one result (at most "
                               "%1 rows and %2 MB); the connection was closed.")
                    .arg(maxRows_)
                    .arg(maxBytes_ >> 20)};
    }

    // Asked of each data packet once its header is read, before any byte of its payload is (with
    // the payload's size inflated): a failure coded MalformedReply or UnexpectedReply (a reply
    // that does not answer the request) ends the exchange as any transport failure does; any other refuses the packet, whose payload is then read past
    // unkept (CubeSQLReply::refused). Unset, every packet is taken.
    std::function<Failure(const CubeSQLReplyHeader &header, qsizetype payloadBytes)> admitPacket;
    // Reads an admitted data packet's payload as it comes off the socket, in place of its being
    // read whole into the reply (whose payload then stays empty): a failure ends the exchange.
    // Unset, the payload is read whole.
    std::function<Failure(const CubeSQLReplyHeader &header, CubeSQLPayloadStream &payload)> readPayload;

private:
    static bool take(int64_t &left, int64_t count)
    {
        if (count < 0 || count > left)
            return false;
        left -= count;
        return true;
    }

    int64_t maxRows_;
    int64_t maxBytes_;
    int64_t rows_;
    int64_t bytes_;
};

} // namespace platform::cubesql
