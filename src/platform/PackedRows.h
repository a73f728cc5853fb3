#pragma once
// The rows of a result packed, so that a large result costs about its bytes: each value is a
// type byte followed by its payload (8 bytes for a number, a 32-bit length and the bytes for
// text and blobs, nothing for NULL), each row one run of such values. Rows are kept in blocks
// of at least kBlockSize bytes and indexed in a deque: neither ever moves what it holds to a
// larger array, so growing never needs twice the memory for a moment. A row's values are read
// back by walking the row from its start: rows are short.
//
// Built row by row (add values, then endRow); read-only afterwards.
#include "platform/DatabaseValue.h"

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
        std::unique_ptr<char[]> bytes;
        size_t size = 0;
        size_t used = 0;
    };
    struct RowRef {
        uint32_t block;
        uint32_t offset;
        uint32_t length;
    };

    static const char *skip(const char *at);
    static DatabaseValue read(const char *at);
    const char *begin(size_t row) const;
    const char *end(size_t row) const;

    std::vector<char> current_; // the row being built
    std::deque<Block> blocks_;
    std::deque<RowRef> index_;
};

} // namespace platform
