#include "platform/cubesql/CubeSQLInflate.h"

#include <zlib.h>

#include <algorithm>

namespace platform::cubesql {

// The output grows with what the stream really yields, never to the announced length at
// once: a small stream that claims a large expansion fails as soon as it runs out.
std::optional<QByteArray> CubeSQLInflate::inflate(const QByteArray &stream, uint32_t expandedSize)
{
    if (!mayInflate(stream.size(), expandedSize))
        return std::nullopt;
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return std::nullopt;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(stream.constData()));
    z.avail_in = uInt(stream.size());
    QByteArray out;
    int rc = Z_OK;
    while (rc == Z_OK) {
        const qsizetype at = qsizetype(z.total_out);
        // One byte more than announced is room enough to see a stream that runs long.
        const qsizetype room = std::min<qsizetype>(std::max<qsizetype>(at, kStep), qsizetype(expandedSize) + 1 - at);
        out.resize(at + room);
        z.next_out = reinterpret_cast<Bytef *>(out.data() + at);
        z.avail_out = uInt(room);
        rc = ::inflate(&z, Z_NO_FLUSH);
        if (rc == Z_BUF_ERROR && z.avail_out > 0)
            break; // the stream ended early
        if (rc == Z_BUF_ERROR)
            rc = z.total_out > expandedSize ? Z_DATA_ERROR : Z_OK;
    }
    const uLong produced = z.total_out;
    inflateEnd(&z);
    if (rc != Z_STREAM_END || produced != expandedSize)
        return std::nullopt;
    out.resize(qsizetype(produced));
    return out;
}

} // namespace platform::cubesql
