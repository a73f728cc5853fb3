/*
 * Collects a request's fields and lays them out as one packet, with the byte-order helpers that
 * the reply side shares. encode() changes nothing in the request, so it can be called again.
 */
#include "platform/cubesql/CubeSQLRequest.h"

#include "platform/cubesql/CubeSQLProtocol.h"

#include <QtCore/QString>

#include <cstring>

namespace platform::cubesql {

void putUInt32(char *out, uint32_t value)
{
    out[0] = char(value >> 24);
    out[1] = char(value >> 16);
    out[2] = char(value >> 8);
    out[3] = char(value);
}

uint32_t getUInt32(const char *in)
{
    // Plain char may be signed: a byte of 0x80 or more would then widen to a negative number and
    // spoil the higher bits.
    const auto *b = reinterpret_cast<const unsigned char *>(in);
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
}

uint16_t getUInt16(const char *in)
{
    const auto *b = reinterpret_cast<const unsigned char *>(in);
    return uint16_t(b[0] << 8 | b[1]);
}

void CubeSQLRequest::addTextField(const QString &text)
{
    QByteArray field = text.toUtf8();
    field.append('\0');
    fields_.append(field);
}

QByteArray CubeSQLRequest::encode() const
{
    // The size array counts as payload: a single text field "PING;" is 6 bytes with its NUL,
    // giving a payload of 10 and a packet of 42.
    qsizetype payloadSize = 4 * fields_.size();
    for (const QByteArray &field : fields_)
        payloadSize += field.size();

    QByteArray packet(kHeaderSize, '\0');
    char *h = packet.data();
    std::memcpy(h, kSignature, 4);
    putUInt32(h + 4, uint32_t(payloadSize));
    h[8] = char(command_);
    h[9] = char(selector_);
    h[10] = char(requestflag::AcceptsCompression);
    h[14] = char(kProtocolVersion);
    putUInt32(h + 16, uint32_t(fields_.size()));
    putUInt32(h + 24, timeoutSeconds_);

    // Reserving may move the packet's bytes, so `h` must not be used from here on.
    packet.reserve(kHeaderSize + payloadSize);
    char size[4];
    for (const QByteArray &field : fields_) {
        putUInt32(size, uint32_t(field.size()));
        packet.append(size, 4);
    }
    for (const QByteArray &field : fields_)
        packet.append(field);
    return packet;
}

} // namespace platform::cubesql
