// The memory check of cursor packets against headers a server may send: any row and column
// counts the protocol can carry (up to 2^32 - 1 each) are priced without wrapping, so a
// hostile header is refused, never waved through by an overflowed figure.
#include "platform/cubesql/CubeSQLMemoryCheck.h"
#include "platform/cubesql/CubeSQLReplyHeader.h"

#include <gtest/gtest.h>

using platform::cubesql::CubeSQLMemoryCheck;
using platform::cubesql::CubeSQLReplyHeader;
namespace clienterror = platform::cubesql::clienterror;

namespace {

CubeSQLReplyHeader packet(uint32_t rows, uint32_t cols)
{
    CubeSQLReplyHeader header;
    header.signatureOk = true;
    header.rows = rows;
    header.cols = cols;
    return header;
}

} // namespace

TEST(CubeSQLMemoryCheck, HeadersAtTheProtocolsLimitsAreRefused)
{
    const struct {
        const char *name;
        uint32_t rows, cols;
        bool admitted;
    } cases[] = {
        {"a small packet", 3, 4, true},
        {"rows times row cost wraps below zero", 0xFFFFFFFFu, 0xFFFFFFF3u, false},
        {"both counts at their largest", 0xFFFFFFFFu, 0xFFFFFFFFu, false},
        {"the value sizes wrap to nothing", 0x80000000u, 0x80000000u, false},
        {"many rows of one column", 0xFFFFFFFFu, 1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CubeSQLMemoryCheck check;
        const auto failure = check.admit(packet(c.rows, c.cols), 64);
        EXPECT_EQ(!failure, c.admitted);
        if (failure) {
            EXPECT_EQ(failure.code, clienterror::OutOfMemory);
        }
    }
}

TEST(CubeSQLMemoryCheck, APacketAfterARefusedOneIsRefusedToo)
{
    CubeSQLMemoryCheck check;
    EXPECT_TRUE(check.admit(packet(0xFFFFFFFFu, 0xFFFFFFF3u), 64));
    EXPECT_TRUE(check.admit(packet(0xFFFFFFFFu, 0xFFFFFFF3u), 64));
    EXPECT_TRUE(check.admit(packet(1, 1), 8));
}
