#include "platform/cubesql/CubeSQLSocketPayload.h"

#include "platform/cubesql/CubeSQLSocket.h"

#include <algorithm>

namespace platform::cubesql {

namespace {
// The most raw bytes taken from the socket at once.
constexpr qsizetype kReceivePiece = 64 * 1024;

Failure decompressFailed()
{
    return {clienterror::DecompressFailed, QStringLiteral("Unable to decompress the server's reply.")};
}

bool isCompressed(const CubeSQLReplyHeader &header)
{
    return header.has(replyflag::Compressed) && header.packetSize > 0;
}
} // namespace

CubeSQLSocketPayload::CubeSQLSocketPayload(CubeSQLSocket &socket, const CubeSQLReplyHeader &header,
                                           const QDeadlineTimer &deadline)
    : CubeSQLPayloadStream(int64_t(isCompressed(header) ? header.expandedSize : header.packetSize)), socket_(socket),
      deadline_(deadline), packetLeft_(header.packetSize), compressed_(isCompressed(header))
{
    zlibReady_ = compressed_ && inflateInit(&z_) == Z_OK;
}

CubeSQLSocketPayload::~CubeSQLSocketPayload()
{
    if (zlibReady_)
        inflateEnd(&z_);
}

Failure CubeSQLSocketPayload::receive(QByteArray &piece, qsizetype most)
{
    const qsizetype count = qsizetype(std::min<int64_t>(most, packetLeft_));
    if (Failure failure = socket_.receive(count, piece, deadline_))
        return failure;
    packetLeft_ -= count;
    return {};
}

Failure CubeSQLSocketPayload::fetch(QByteArray &into, qsizetype most)
{
    if (compressed_)
        return inflateInto(into, most);
    QByteArray piece;
    if (Failure failure = receive(piece, most))
        return failure;
    into.append(piece);
    return {};
}

// Inflates until some bytes come out: a stream that ends, or runs out of input, before the
// payload's announced end is corrupt.
Failure CubeSQLSocketPayload::inflateInto(QByteArray &into, qsizetype most)
{
    if (streamEnded_ || !zlibReady_)
        return decompressFailed();
    const qsizetype at = into.size();
    into.resize(at + most);
    z_.next_out = reinterpret_cast<Bytef *>(into.data() + at);
    z_.avail_out = uInt(most);
    Failure failure;
    while (!failure && !streamEnded_ && z_.avail_out == uInt(most))
        failure = z_.avail_in == 0 ? moreInput() : inflateStep();
    if (!failure && z_.avail_out == uInt(most))
        failure = decompressFailed(); // the stream ended early
    into.resize(at + (most - qsizetype(z_.avail_out)));
    return failure;
}

Failure CubeSQLSocketPayload::moreInput()
{
    if (packetLeft_ == 0)
        return decompressFailed();
    if (Failure failure = receive(input_, kReceivePiece))
        return failure;
    z_.next_in = reinterpret_cast<Bytef *>(input_.data());
    z_.avail_in = uInt(input_.size());
    return {};
}

Failure CubeSQLSocketPayload::inflateStep()
{
    const int rc = ::inflate(&z_, Z_NO_FLUSH);
    streamEnded_ = rc == Z_STREAM_END;
    return streamEnded_ || rc == Z_OK || rc == Z_BUF_ERROR ? Failure{} : decompressFailed();
}

// A compressed stream may hold more than its header announced: it must end here, with not one
// byte more out of it. Bytes of the packet behind the stream's end are read past.
Failure CubeSQLSocketPayload::finish()
{
    if (!atEnd())
        return {clienterror::MalformedReply, QStringLiteral("The server sent a malformed reply.")};
    char extra = 0;
    while (compressed_ && !streamEnded_) {
        if (!zlibReady_)
            return decompressFailed();
        z_.next_out = reinterpret_cast<Bytef *>(&extra);
        z_.avail_out = 1;
        if (Failure failure = z_.avail_in == 0 ? moreInput() : inflateStep())
            return failure;
        if (z_.avail_out == 0)
            return decompressFailed();
    }
    QByteArray rest;
    while (packetLeft_ > 0)
        if (Failure failure = receive(rest, kReceivePiece))
            return failure;
    return {};
}

} // namespace platform::cubesql
