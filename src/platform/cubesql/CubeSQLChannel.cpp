#include "platform/cubesql/CubeSQLChannel.h"

#include "platform/cubesql/CubeSQLInflate.h"
#include "platform/cubesql/CubeSQLSocketPayload.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace platform::cubesql {

namespace {
Failure notConnected() { return {clienterror::NotConnected, QStringLiteral("Not connected to a cubeSQL server.")}; }

bool isBidiControl(char16_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// A server's text as it is safe to show: a tab as a blank, other control characters as their
// visible pictures (C0 and DEL) or code (C1), and the bidirectional controls, which would turn
// the text around them, by their code too.
QString visibleText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u'\t')
            out += u' ';
        else if (c < 0x20)
            out += QChar(char16_t(0x2400 + c));
        else if (c == 0x7F)
            out += QChar(char16_t(0x2421));
        else if ((c >= 0x80 && c < 0xA0) || isBidiControl(c))
            out += QStringLiteral("<U+%1>").arg(QString::number(uint(c), 16).toUpper().rightJustified(4, u'0'));
        else
            out += ch;
    }
    return out;
}

} // namespace

Failure CubeSQLReply::failure() const
{
    QByteArray text = payload;
    while (text.endsWith('\0'))
        text.chop(1);
    QString message = visibleText(QString::fromUtf8(text).trimmed());
    if (message.isEmpty())
        message = QStringLiteral("The server reported error %1.").arg(header.errorCode);
    if (message.size() > kMaxErrorTextLength)
        message = message.left(kMaxErrorTextLength - 1) + QChar(0x2026);
    return {header.errorCode, message};
}

void CubeSQLChannel::oweGoodbye(const QByteArray &goodbye)
{
    {
        std::lock_guard lock(goodbyeMutex_);
        goodbye_ = goodbye;
    }
    goodbyeOwed_ = true;
}

void CubeSQLChannel::payGoodbye()
{
    if (!goodbyeOwed_.exchange(false))
        return;
    QByteArray goodbye;
    {
        std::lock_guard lock(goodbyeMutex_);
        goodbye = std::exchange(goodbye_, QByteArray());
    }
    if (isOpen())
        (void)socket_.sendAll(goodbye, QDeadlineTimer(0));
    close();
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
        return closeOn(outOfStep());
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
    reply.refused = {};
    if (budget.admitPacket && reply.header.errorCode == 0) {
        reply.refused =
            budget.admitPacket(reply.header, compressed ? reply.header.expandedSize : reply.header.packetSize);
        if (reply.refused.code == clienterror::MalformedReply || reply.refused.code == clienterror::UnexpectedReply)
            return std::exchange(reply.refused, {});
        if (reply.refused)
            return readPast(reply.header.packetSize, 0, reply.payload, deadline);
    }
    if (budget.readPayload && reply.header.errorCode == 0)
        return streamPayload(reply.header, deadline, budget);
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

// The payload goes to its reader as it comes; what it takes is charged before a byte of it is read.
Failure CubeSQLChannel::streamPayload(const CubeSQLReplyHeader &header, const QDeadlineTimer &deadline,
                                      CubeSQLResultBudget &budget)
{
    if (header.encryption != 0)
        return {clienterror::EncryptedReply, QStringLiteral("The server sent an encrypted reply.")};
    const bool compressed = header.has(replyflag::Compressed) && header.packetSize > 0;
    if (compressed && !CubeSQLInflate::mayInflate(header.packetSize, header.expandedSize))
        return {clienterror::DecompressFailed, QStringLiteral("Unable to decompress the server's reply.")};
    if (!budget.takeBytes(compressed ? header.expandedSize : header.packetSize))
        return budget.exceeded();
    CubeSQLSocketPayload payload(socket_, header, deadline);
    if (Failure failure = budget.readPayload(header, payload))
        return failure;
    return payload.finish();
}

// An error text is kept up to a length a person can read; the rest of it is read and dropped,
// so that the stream stays in step without holding the whole text.
Failure CubeSQLChannel::readErrorText(CubeSQLReply &reply, const QDeadlineTimer &deadline)
{
    if (Failure failure = readPast(reply.header.packetSize, kMaxErrorBytesKept, reply.payload, deadline))
        return failure;
    // A compressed text is inflated when it was kept whole; cut, it cannot be.
    if (reply.header.has(replyflag::Compressed) && reply.header.packetSize > 0) {
        std::optional<QByteArray> text;
        if (reply.header.packetSize <= uint32_t(kMaxErrorBytesKept))
            text = CubeSQLInflate::inflate(reply.payload, reply.header.expandedSize);
        reply.payload = text ? text->left(kMaxErrorBytesKept) : QByteArray();
    }
    return {};
}

Failure CubeSQLChannel::readPast(qint64 count, qsizetype keep, QByteArray &kept, const QDeadlineTimer &deadline)
{
    kept.clear();
    QByteArray piece;
    for (qint64 left = count; left > 0;) {
        const qsizetype step = qsizetype(std::min<qint64>(left, kErrorTextStep));
        if (Failure failure = socket_.receive(step, piece, deadline))
            return failure;
        if (kept.size() < keep)
            kept.append(piece.left(keep - kept.size()));
        left -= step;
    }
    return {};
}

} // namespace platform::cubesql
