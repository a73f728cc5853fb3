#pragma once
// A data packet's payload read from the socket as its reader asks for it, inflated on the way
// when the packet is compressed: what is held at a time is a piece of it, not the packet. Built
// once the header is read; the packet's bytes follow on the socket.
#include "platform/cubesql/CubeSQLPayloadStream.h"
#include "platform/cubesql/CubeSQLReplyHeader.h"

#include <QtCore/QDeadlineTimer>

#include <zlib.h>

namespace platform::cubesql {

class CubeSQLSocket;

class CubeSQLSocketPayload : public CubeSQLPayloadStream {
public:
    CubeSQLSocketPayload(CubeSQLSocket &socket, const CubeSQLReplyHeader &header, const QDeadlineTimer &deadline);
    ~CubeSQLSocketPayload() override;

    // Once the payload is read: every byte of the packet came, and a compressed one's stream
    // ended with the payload.
    Failure finish();

protected:
    Failure fetch(QByteArray &into, qsizetype most) override;

private:
    // Raw bytes of the packet, as many as come in one piece.
    Failure receive(QByteArray &piece, qsizetype most);
    Failure inflateInto(QByteArray &into, qsizetype most);
    // The next compressed piece for the stream, and one step of inflating it.
    Failure moreInput();
    Failure inflateStep();

    CubeSQLSocket &socket_;
    const QDeadlineTimer deadline_;
    int64_t packetLeft_;
    const bool compressed_;
    z_stream z_{};
    bool zlibReady_ = false;
    bool streamEnded_ = false;
    QByteArray input_; // compressed bytes come and not yet inflated
};

} // namespace platform::cubesql
