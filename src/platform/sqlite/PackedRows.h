#pragma once
// The rows of a result packed, so that a large result costs about its bytes: each value is a
// type byte followed by its payload (8 bytes for a number, a 32-bit length and the bytes for
// text and blobs, nothing for NULL), each row one run of such values. Rows are kept in blocks
// of at least kBlockSize bytes and indexed in a deque: neither ever moves what it holds to a
// larger array, so growing never needs twice the memory for a moment; a row larger than a block
// becomes a block of its own as it was built, not copied. A value is found by
// walking its row from the start; a row of more than kStride values (a wide result's, up to
// 32,767) ends in an index, the offset of every kStride-th value and the count, so that a value
// is found past at most kStride - 1 others and reading every field of a row stays linear. Rows
// of ordinary width carry no index and cost what they did.
//
// Built row by row (add values, then endRow); read-only afterwards.
#include "platform/sqlite/DatabaseValue.h"

#include <QtCore/QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace platform {

class PackedRows {
public:
    static constexpr size_t kBlockSize = 1 << 20;
    // Every how many values a wide row's index keeps an offset.
    static constexpr size_t kStride = 16;

    void addNull();
    void addInteger(int64_t value);
    void addReal(double value);
    // Text or blob bytes.
    void addBytes(ValueType type, QByteArrayView bytes);
    void add(const DatabaseValue &value);
    void endRow();

    size_t rowCount() const { return index_.size(); }
    // The number of values in row `row`.
    size_t valueCount(size_t row) const;
    // Value `column` (from 0) of row `row`; both must exist.
    DatabaseValue value(size_t row, size_t column) const;
    std::vector<DatabaseValue> row(size_t row) const;

private:
    struct Block {
        std::vector<char> bytes;
        size_t size = 0;
        size_t used = 0;
    };
    // A row's place; the top bit of its length says that it ends in an index.
    struct RowRef {
        uint32_t block;
        uint32_t offset;
        uint32_t length;
    };
    static constexpr uint32_t kIndexed = 0x80000000u;
    // A row as read back: its values, and the index of a wide one.
    struct RowSpan {
        const char *begin;
        const char *end;   // of the values
        const char *index; // the offsets of values kStride, 2 * kStride, ...; null without one
        size_t count;      // known with the index
    };

    static const char *skip(const char *at);
    static DatabaseValue read(const char *at);
    // Notes the value about to be added to the row being built.
    void beginValue();
    RowSpan span(size_t row) const;

    std::vector<char> current_;     // the row being built
    std::vector<uint32_t> offsets_; // its index so far
    size_t values_ = 0;             // its values so far
    std::deque<Block> blocks_;
    std::deque<RowRef> index_;
};

} // namespace platform
