#include "platform/cubesql/CubeSQLMemoryCheck.h"

#include "platform/cubesql/CubeSQLReplyHeader.h"

#include <algorithm>

namespace platform::cubesql {

namespace {
// A decoded row's own cost (its index entry) and a value's (its type byte); a value's bytes
// cost what they are. The packet's value sizes (four bytes a value) are held while it decodes.
constexpr int64_t kBytesPerRow = 12;
constexpr int64_t kBytesPerValue = 1;
constexpr int64_t kSizeBytes = 4;
} // namespace

int64_t CubeSQLMemoryCheck::decodedBytes(int64_t rows, int64_t cols, int64_t payloadBytes)
{
    const int64_t valueBytes = std::max<int64_t>(0, payloadBytes - rows * cols * kSizeBytes);
    return rows * (kBytesPerRow + cols * kBytesPerValue) + valueBytes;
}

Failure CubeSQLMemoryCheck::admit(const CubeSQLReplyHeader &header, qsizetype payloadBytes)
{
    const int64_t rows = header.rows;
    const int64_t cols = header.cols;
    rows_ += rows;
    bytes_ += decodedBytes(rows, cols, payloadBytes);
    if (budget_.Allows(bytes_ + rows * cols * kSizeBytes))
        return {};
    return {clienterror::OutOfMemory, MemoryBudget::StoppedMessage(0, rows_)};
}

} // namespace platform::cubesql
