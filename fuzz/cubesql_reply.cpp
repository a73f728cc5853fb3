// Server replies as a server (or anything listening on its port) may send them: a header and
// its cursor packets, first and further, are decoded or refused, never read past their end,
// and a compressed payload is inflated or refused without taking more memory than it backs.
#include "platform/cubesql/CubeSQLCursorDecoder.h"
#include "platform/cubesql/CubeSQLInflate.h"
#include "platform/cubesql/CubeSQLReplyHeader.h"

#include <cstdlib>

using namespace platform::cubesql;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 32)
        return 0;
    const char *bytes = reinterpret_cast<const char *>(data);
    const CubeSQLReplyHeader header = CubeSQLReplyHeader::parse(bytes);
    // The rest is split into a first packet and a further one at a place the input chooses.
    const QByteArray rest(bytes + 32, qsizetype(size - 32));
    const QByteArray packets = rest.mid(1);
    const qsizetype cut = rest.isEmpty() ? 0 : qsizetype(uint8_t(rest.front())) * packets.size() / 255;
    (void)CubeSQLInflate::inflate(packets, header.expandedSize);
    CubeSQLCursorDecoder decoder;
    if (!decoder.readFirst(header, packets.left(cut)))
        return 0;
    (void)decoder.readNext(header, packets.mid(cut));
    (void)decoder.recordSet();
    return 0;
}
