#include "platform/cubesql/CubeSQLChannel.h"

#include "platform/cubesql/CubeSQLInflate.h"

#include <algorithm>

namespace platform::cubesql {

namespace {
Failure notConnected() { return {clienterror::NotConnected, QStringLiteral("Not connected to a cubeSQL server.")}; }

} // namespace

Failure CubeSQLReply::failure() const
{
    QByteArray text = payload;
    while (text.endsWith('\0'))
        text.chop(1);
    QString message = QString::fromUtf8(text).trimmed();
    if (message.isEmpty())
        message = QStringLiteral("The server reported error %1.").arg(header.errorCode);
    if (message.size() > kMaxErrorTextLength)
        message = message.left(kMaxErrorTextLength - 1) + QChar(0x2026);
    return {header.errorCode, message};
}

Failure CubeSQLChannel::closeOn(Failure failure)
{
    if (failure)
        socket_.close();
    return failure;
}

Failure CubeSQLChannel::send(const QByteArray &request, const QDeadlineTimer &deadline)
{
    if (!socket_.isOpen())
        return notConnected();
    return closeOn(socket_.sendAll(request, deadline));
}

// Bytes right behind the last packet of a reply mean the stream is out of step: the packet just
// read may itself be an earlier request's answer that came late. (A cursor's next packet may
// come before its ACK.)
Failure CubeSQLChannel::receive(CubeSQLReply &reply, const QDeadlineTimer &deadline, CubeSQLResultBudget &budget)
{
    if (!socket_.isOpen())
        return notConnected();
    if (Failure failure = closeOn(readReply(reply, deadline, budget)))
        return failure;
    if (!reply.header.has(replyflag::Partial) && socket_.bytesPending())
        return closeOn({clienterror::UnexpectedReply,
                        QStringLiteral("The server sent a reply that was not asked for; the connection was closed.")});
    return {};
}

Failure CubeSQLChannel::exchange(const QByteArray &request, CubeSQLReply &reply, const QDeadlineTimer &deadline,
                                 CubeSQLResultBudget &budget)
{
    if (!socket_.isOpen())
        return notConnected();
    if (Failure failure = closeOn(socket_.checkNothingPending()))
        return failure;
    return proceed(request, reply, deadline, budget);
}

Failure CubeSQLChannel::proceed(const QByteArray &request, CubeSQLReply &reply, const QDeadlineTimer &deadline,
                                CubeSQLResultBudget &budget)
{
    if (Failure failure = send(request, deadline))
        return failure;
    return receive(reply, deadline, budget);
}

Failure CubeSQLChannel::readReply(CubeSQLReply &reply, const QDeadlineTimer &deadline, CubeSQLResultBudget &budget)
{
    const Failure malformed{clienterror::MalformedReply, QStringLiteral("The server sent a malformed reply.")};
    QByteArray bytes;
    if (Failure failure = socket_.receive(kHeaderSize, bytes, deadline))
        return failure;
    reply.header = CubeSQLReplyHeader::parse(bytes.constData());
    reply.payload.clear();
    if (!reply.header.signatureOk)
        return {clienterror::BadSignature, QStringLiteral("The server's reply is not a cubeSQL packet.")};
    if (reply.isError())
        return readErrorText(reply, deadline);
    if (reply.header.packetSize > kMaxPacketSize)
        return malformed;
    const bool compressed = reply.header.has(replyflag::Compressed) && reply.header.packetSize > 0;
    // Checked before any byte of the payload is read, so that no memory is taken for it.
    if (!budget.fitsBytes(reply.header.packetSize) || (compressed && !budget.fitsBytes(reply.header.expandedSize)) ||
        !budget.takeRows(reply.header.rows))
        return budget.exceeded();
    if (Failure failure = socket_.receive(reply.header.packetSize, reply.payload, deadline))
        return failure;
    if (reply.header.encryption != 0)
        return {clienterror::EncryptedReply, QStringLiteral("The server sent an encrypted reply.")};
    if (compressed) {
        std::optional<QByteArray> inflated = CubeSQLInflate::inflate(reply.payload, reply.header.expandedSize);
        if (!inflated)
            return {clienterror::DecompressFailed, QStringLiteral("Unable to decompress the server's reply.")};
        reply.payload = std::move(*inflated);
    }
    if (!budget.takeBytes(reply.payload.size()))
        return budget.exceeded();
    return {};
}

// An error text is kept up to a length a person can read; the rest of it is read and dropped,
// so that the stream stays in step without holding the whole text.
Failure CubeSQLChannel::readErrorText(CubeSQLReply &reply, const QDeadlineTimer &deadline)
{
    qint64 left = reply.header.packetSize;
    QByteArray piece;
    while (left > 0) {
        const qsizetype step = qsizetype(std::min<qint64>(left, kErrorTextStep));
        if (Failure failure = socket_.receive(step, piece, deadline))
            return failure;
        if (reply.payload.size() < kMaxErrorBytesKept)
            reply.payload.append(piece.left(kMaxErrorBytesKept - reply.payload.size()));
        left -= step;
    }
    return {};
}

} // namespace platform::cubesql
