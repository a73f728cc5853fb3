#pragma once
// Inflates a compressed reply payload: a zlib stream (RFC 1950) whose inflated length the
// reply header announces. A stream that is corrupt, or inflates to another length, fails.
#include <QtCore/QByteArray>

#include <cstdint>
#include <optional>

namespace platform::cubesql {

class CubeSQLInflate {
public:
    // The largest inflated payload accepted, so a hostile length cannot exhaust memory.
    static constexpr uint32_t kMaxExpandedSize = 1u << 30;

    static std::optional<QByteArray> inflate(const QByteArray &stream, uint32_t expandedSize);
};

} // namespace platform::cubesql
