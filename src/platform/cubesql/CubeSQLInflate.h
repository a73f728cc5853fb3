#pragma once
// Inflates a compressed reply payload: a zlib stream (RFC 1950) whose inflated length the
// reply header announces. A stream that is corrupt, or inflates to another length, fails; an
// announced length that the stream's own size cannot account for fails before any allocation,
// and the memory taken grows only with the bytes the stream really yields.
#include <QtCore/QByteArray>

#include <cstdint>
#include <optional>

namespace platform::cubesql {

class CubeSQLInflate {
public:
    // The largest inflated payload accepted, so a hostile length cannot exhaust memory.
    static constexpr uint32_t kMaxExpandedSize = 1u << 30;
    // deflate cannot shrink data by more than this factor, so a larger announced size is a lie.
    static constexpr qint64 kMaxRatio = 1032;
    // The first piece of output; each further piece doubles what is there.
    static constexpr qsizetype kStep = 64 * 1024;

    static std::optional<QByteArray> inflate(const QByteArray &stream, uint32_t expandedSize);
    // Whether a stream of `streamSize` bytes can inflate to `expandedSize`, and that is accepted.
    static bool mayInflate(qint64 streamSize, uint32_t expandedSize)
    {
        return expandedSize <= kMaxExpandedSize && expandedSize <= (streamSize + 1) * kMaxRatio;
    }
};

} // namespace platform::cubesql
