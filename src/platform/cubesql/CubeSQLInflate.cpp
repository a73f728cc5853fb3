#include "platform/cubesql/CubeSQLInflate.h"

#include <zlib.h>

namespace platform::cubesql {

std::optional<QByteArray> CubeSQLInflate::inflate(const QByteArray &stream, uint32_t expandedSize)
{
    if (expandedSize > kMaxExpandedSize || expandedSize > (stream.size() + 1) * kMaxRatio)
        return std::nullopt;
    QByteArray out(qsizetype(expandedSize), '\0');
    uLongf outLength = expandedSize;
    // uncompress() needs a non-null destination even for an empty result.
    Bytef scratch = 0;
    Bytef *dest = expandedSize ? reinterpret_cast<Bytef *>(out.data()) : &scratch;
    const int rc = uncompress(dest, &outLength, reinterpret_cast<const Bytef *>(stream.constData()),
                              uLong(stream.size()));
    if (rc != Z_OK || outLength != expandedSize)
        return std::nullopt;
    return out;
}

} // namespace platform::cubesql
