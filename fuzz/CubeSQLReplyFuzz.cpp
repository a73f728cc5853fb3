// The replies of a cubeSQL server to a SELECT, as the client takes them off the wire: the input
// is the stream of packets (a 32-byte header, then its payload), read as the client reads a
// cursor: each header checked, a compressed payload inflated, every packet held to the memory
// budget, the first packet and each further one of a chunked cursor decoded, up to the end
// marker. The connection's own limits on a result (rows and bytes) are left out, as on a
// connection that sets them past anything a reply can announce. Oracles: a decoded cursor
// holds the rows and columns its headers announced (less the rowid column), every value
// reads; a payload deflated by zlib inflates to the same bytes.
#include "FuzzCheck.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/cubesql/CubeSQLCursorDecoder.h"
#include "platform/cubesql/CubeSQLInflate.h"
#include "platform/cubesql/CubeSQLMemoryCheck.h"
#include "platform/cubesql/CubeSQLReplyHeader.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>

using namespace platform::cubesql;

namespace {

struct Packet {
    CubeSQLReplyHeader header;
    QByteArray payload;
};

// The next packet of the stream; false when the stream ends or is cut.
bool nextPacket(const QByteArray &stream, qsizetype &at, Packet &packet)
{
    if (stream.size() - at < kHeaderSize)
        return false;
    packet.header = CubeSQLReplyHeader::parse(stream.constData() + at);
    at += kHeaderSize;
    if (!packet.header.signatureOk || qint64(packet.header.packetSize) > stream.size() - at)
        return false;
    packet.payload = stream.mid(at, packet.header.packetSize);
    at += packet.header.packetSize;
    if (packet.header.has(replyflag::Compressed) && packet.header.packetSize > 0) {
        std::optional<QByteArray> inflated = CubeSQLInflate::inflate(packet.payload, packet.header.expandedSize);
        if (!inflated)
            return false;
        packet.payload = std::move(*inflated);
    }
    return true;
}

void checkInflateRoundTrip(const QByteArray &bytes)
{
    uLongf size = compressBound(uLong(bytes.size()));
    QByteArray deflated(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef *>(deflated.data()), &size, reinterpret_cast<const Bytef *>(bytes.constData()),
              uLong(bytes.size()), Z_BEST_SPEED);
    deflated.resize(qsizetype(size));
    const std::optional<QByteArray> inflated = CubeSQLInflate::inflate(deflated, uint32_t(bytes.size()));
    fuzzCheck(inflated && *inflated == bytes, "a deflated payload inflates to the same bytes",
              QString::number(bytes.size()), inflated ? QString::number(inflated->size()) : QStringLiteral("none"));
}

void walk(const platform::RecordSet &records)
{
    for (int64_t row = 0; row < records.RecordCount(); ++row)
        for (int64_t field = 0; field < records.FieldCount(); ++field)
            records.value(size_t(row), size_t(field)).StringValue();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    const QByteArray stream(reinterpret_cast<const char *>(bytes), qsizetype(size));
    qsizetype at = 0;
    Packet packet;
    if (!nextPacket(stream, at, packet) || packet.header.errorCode != 0)
        return 0;
    checkInflateRoundTrip(packet.payload);
    CubeSQLCursorDecoder decoder;
    CubeSQLMemoryCheck memory;
    if (memory.admit(packet.header, packet.payload.size()) || !decoder.readFirst(packet.header, packet.payload))
        return 0;
    const uint32_t columns = packet.header.cols - (packet.header.has(replyflag::RowidColumn) ? 1 : 0);
    int64_t rows = packet.header.rows;
    while (packet.header.has(replyflag::Partial)) {
        if (!nextPacket(stream, at, packet)) // the client waits, then fails: no cursor
            return 0;
        if (packet.header.errorCode == kEndOfChunks)
            break;
        if (packet.header.errorCode != 0 || memory.admit(packet.header, packet.payload.size()) ||
            !decoder.readNext(packet.header, packet.payload))
            return 0;
        rows += packet.header.rows;
    }
    const platform::RecordSetRef records = decoder.recordSet();
    fuzzCheck(records->RecordCount() == rows && records->FieldCount() == columns, "the rows and columns announced",
              QStringLiteral("%1 x %2").arg(rows).arg(columns),
              QStringLiteral("%1 x %2").arg(records->RecordCount()).arg(records->FieldCount()));
    walk(*records);
    return 0;
}
