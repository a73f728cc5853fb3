#pragma once
// The 32-byte header of a server reply, read field by field (big-endian integers). A reply
// carries no size array: what its payload means depends on the request it answers.
#include <cstdint>

namespace platform::cubesql {

struct CubeSQLReplyHeader {
    bool signatureOk = false;
    uint32_t packetSize = 0;
    uint16_t errorCode = 0;
    uint8_t flags = 0;
    uint8_t encryption = 0;
    uint32_t expandedSize = 0;
    uint32_t rows = 0;
    uint32_t cols = 0;
    uint32_t numFields = 0;

    // Reads a header from exactly 32 bytes.
    static CubeSQLReplyHeader parse(const char *bytes);

    bool has(uint8_t flag) const { return (flags & flag) != 0; }
};

} // namespace platform::cubesql
