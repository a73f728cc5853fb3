#include "platform/cubesql/CubeSQLChannel.h"

#include "platform/cubesql/CubeSQLInflate.h"

namespace platform::cubesql {

namespace {
Failure notConnected()
{
    return {clienterror::NotConnected, QStringLiteral("Not connected to a cubeSQL server.")};
}
} // namespace

Failure CubeSQLReply::failure() const
{
    QByteArray text = payload;
    while (text.endsWith('\0'))
        text.chop(1);
    QString message = QString::fromUtf8(text).trimmed();
    if (message.isEmpty())
        message = QStringLiteral("The server reported error %1.").arg(header.errorCode);
    return {header.errorCode, message};
}

Failure CubeSQLChannel::closeOn(Failure failure)
{
    if (failure)
        socket_.close();
    return failure;
}

Failure CubeSQLChannel::send(const QByteArray &request, int timeoutMs)
{
    if (!socket_.isOpen())
        return notConnected();
    return closeOn(socket_.sendAll(request, timeoutMs));
}

Failure CubeSQLChannel::receive(CubeSQLReply &reply, int timeoutMs)
{
    if (!socket_.isOpen())
        return notConnected();
    return closeOn(readReply(reply, timeoutMs));
}

Failure CubeSQLChannel::exchange(const QByteArray &request, CubeSQLReply &reply, int timeoutMs)
{
    if (Failure failure = send(request, timeoutMs))
        return failure;
    return receive(reply, timeoutMs);
}

Failure CubeSQLChannel::readReply(CubeSQLReply &reply, int timeoutMs)
{
    const Failure malformed{clienterror::MalformedReply, QStringLiteral("The server sent a malformed reply.")};
    QByteArray bytes;
    if (Failure failure = socket_.receive(kHeaderSize, bytes, timeoutMs))
        return failure;
    reply.header = CubeSQLReplyHeader::parse(bytes.constData());
    if (!reply.header.signatureOk)
        return {clienterror::BadSignature, QStringLiteral("The server's reply is not a cubeSQL packet.")};
    if (reply.header.packetSize > kMaxPacketSize)
        return malformed;
    if (Failure failure = socket_.receive(reply.header.packetSize, reply.payload, timeoutMs))
        return failure;
    if (reply.header.encryption != 0)
        return {clienterror::EncryptedReply, QStringLiteral("The server sent an encrypted reply.")};
    if (reply.header.has(replyflag::Compressed) && reply.header.packetSize > 0) {
        std::optional<QByteArray> inflated = CubeSQLInflate::inflate(reply.payload, reply.header.expandedSize);
        if (!inflated)
            return {clienterror::DecompressFailed, QStringLiteral("Unable to decompress the server's reply.")};
        reply.payload = std::move(*inflated);
    }
    return {};
}

} // namespace platform::cubesql
