#include "platform/cubesql/CubeSQLMemoryCheck.h"

#include "platform/cubesql/CubeSQLReplyHeader.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace platform::cubesql {

namespace {
// A row's own cost: its index entry in the record set, and its handle and packed header in the
// result list. A value's: its type byte in the record set and its tag in the list; its bytes cost
// what they are, in each. A reply's rows go to one of the two, not both; the price counts both,
// a margin over the rows' own cost.
constexpr int64_t kBytesPerRow = 12 + 12;
constexpr int64_t kBytesPerValue = 1 + 1;
constexpr int64_t kSizeBytes = 4;
// A header may announce up to 2^32 - 1 rows and columns each: figures saturate here, far past
// any budget yet far from overflowing when the budget adds what it holds, so that no wrapped
// figure passes the check.
constexpr int64_t kPastAnyBudget = std::numeric_limits<int64_t>::max() / 4;

int64_t saturated(int64_t a, int64_t b, bool (*op)(int64_t, int64_t, int64_t *))
{
    int64_t result = 0;
    return op(a, b, &result) || result > kPastAnyBudget ? kPastAnyBudget : result;
}
int64_t product(int64_t a, int64_t b)
{
    return saturated(a, b, [](int64_t x, int64_t y, int64_t *r) { return __builtin_mul_overflow(x, y, r); });
}
int64_t sum(int64_t a, int64_t b)
{
    return saturated(a, b, [](int64_t x, int64_t y, int64_t *r) { return __builtin_add_overflow(x, y, r); });
}
int64_t sizeBytes(int64_t rows, int64_t cols) { return product(product(rows, cols), kSizeBytes); }
} // namespace

int64_t CubeSQLMemoryCheck::decodedBytes(int64_t rows, int64_t cols, int64_t payloadBytes)
{
    const int64_t valueBytes = std::max<int64_t>(0, payloadBytes - sizeBytes(rows, cols));
    const int64_t rowCost = sum(kBytesPerRow, product(cols, kBytesPerValue));
    return sum(product(rows, rowCost), product(valueBytes, 2));
}

Failure CubeSQLMemoryCheck::admit(const CubeSQLReplyHeader &header, qsizetype payloadBytes)
{
    const int64_t rows = header.rows;
    const int64_t cols = header.cols;
    rows_ += rows;
    bytes_ = sum(bytes_, decodedBytes(rows, cols, payloadBytes));
    if (!std::exchange(columnsPriced_, true))
        bytes_ = sum(bytes_, product(cols, kBytesPerColumn));
    // Held while the packet is read: its value sizes, kept until the values behind the names
    // come (priced at the four bytes each came in; most keep one), beside the piece under way.
    const int64_t reading = sizeBytes(rows, cols);
    if (budget_.Allows(sum(bytes_, reading)))
        return {};
    return {clienterror::OutOfMemory, MemoryBudget::StoppedMessage(0, rows_)};
}

qsizetype CubeSQLMemoryCheck::mostBytesEach() const
{
    const int64_t left = budget_.Limit() - MemoryBudget::Held() - bytes_;
    return qsizetype(std::clamp<int64_t>(left, 0, std::numeric_limits<qsizetype>::max()));
}

Failure CubeSQLMemoryCheck::tooLarge(qsizetype most)
{
    return {clienterror::OutOfMemory,
            QStringLiteral("The server's reply holds a value or a column name larger than the memory this program "
                           "may use leaves room for (%1 MB at most); the result was not read, and the connection "
                           "was closed.")
                .arg(double(most) / (1 << 20), 0, 'f', 1)};
}

} // namespace platform::cubesql
