// The line that carries a result's value rows to the threads that make list rows: however wide
// the rows, the values on their way stay a few megabytes (a value waiting costs some fifty
// bytes, a NULL too), and every row arrives once, in order.
#include "resultrows/ValueRowLine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace {

TEST(ValueRowLineTest, WideRowsTravelInChunksOfBoundedValues)
{
    for (const int width : {8, 2000, 32767}) {
        SCOPED_TRACE(width);
        const int rows = width > 1000 ? 300 : 5000;
        std::mutex mutex;
        size_t largestChunk = 0;
        std::atomic<int> made{0};
        std::vector<int64_t> order;
        ValueRowLine line(
            [&](std::vector<ValueRowLine::ValueRow> &values, std::vector<GridRow> &out, int) {
                size_t cells = 0;
                for (const auto &row : values)
                    cells += row.size();
                {
                    std::lock_guard lock(mutex);
                    largestChunk = std::max(largestChunk, cells);
                }
                for (const auto &row : values) {
                    GridRow::Builder builder;
                    builder.Add(QByteArray::number(qlonglong(row.front().integer)));
                    out.push_back(builder.Take());
                }
                made += int(values.size());
                return true;
            },
            [&](std::vector<GridRow> &out, bool) {
                for (const GridRow &row : out)
                    order.push_back(row.Bytes(0).toByteArray().toLongLong());
            });
        ValueRowLine::ValueRow values;
        for (int r = 0; r < rows; ++r) {
            values.assign(size_t(width), platform::DatabaseValue());
            values.front() = platform::DatabaseValue::fromInteger(r);
            line.Add(values);
        }
        line.Finish();
        EXPECT_EQ(made.load(), rows);
        ASSERT_EQ(order.size(), size_t(rows));
        for (int r = 0; r < rows; ++r)
            ASSERT_EQ(order[size_t(r)], r);
        // A chunk ends with the row that reaches 65,536 values.
        EXPECT_LT(largestChunk, size_t(65536 + width)) << largestChunk;
    }
}

} // namespace
