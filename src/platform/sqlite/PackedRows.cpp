/*
 * Encodes rows into byte blocks and decodes them again. The add methods append to current_, and
 * endRow moves the finished bytes into a block, notes their place in index_ and resets the state
 * for the next row. Reading starts at span, which separates a row's values from its index, and
 * goes on through skip and read. Those two must agree with the add methods on the layout, so a
 * change to the encoding has to be made on both sides.
 */
#include "platform/sqlite/PackedRows.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {
template <typename T> void put(std::vector<char> &data, T value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    data.insert(data.end(), bytes, bytes + sizeof(T));
}

// Copies the bytes because a payload follows a one-byte type and may lie at an address not aligned
// for T, where reading through a cast pointer would be undefined.
template <typename T> T get(const char *at)
{
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}
} // namespace

void PackedRows::beginValue()
{
    // Must run before the type byte is pushed, while the size of current_ is still the start of
    // the new value. Offsets are noted for values 16, 32 and so on; value 0 needs none, as it
    // starts the row.
    if (values_ > 0 && values_ % kStride == 0)
        offsets_.push_back(uint32_t(current_.size()));
    ++values_;
}

void PackedRows::addNull()
{
    beginValue();
    current_.push_back(char(ValueType::Null));
}

void PackedRows::addInteger(int64_t value)
{
    beginValue();
    current_.push_back(char(ValueType::Integer));
    put(current_, value);
}

void PackedRows::addReal(double value)
{
    beginValue();
    current_.push_back(char(ValueType::Real));
    put(current_, value);
}

void PackedRows::addBytes(ValueType type, QByteArrayView bytes)
{
    beginValue();
    current_.push_back(char(type));
    put(current_, uint32_t(bytes.size()));
    current_.insert(current_.end(), bytes.data(), bytes.data() + bytes.size());
}

void PackedRows::add(const DatabaseValue &value)
{
    switch (value.type) {
    case ValueType::Null: addNull(); break;
    case ValueType::Integer: addInteger(value.integer); break;
    case ValueType::Real: addReal(value.real); break;
    case ValueType::Text:
    case ValueType::Blob: addBytes(value.type, value.bytes); break;
    }
}

// A row goes whole into one block, so its values can be walked without crossing blocks. A wide
// row's index follows its values: the offsets, then the count.
void PackedRows::endRow()
{
    const bool indexed = values_ > kStride;
    // A row of 40 values gets the offsets of values 16 and 32 and then the count, 12 bytes in all.
    // A row of exactly 16 has no offset noted and gets no index.
    if (indexed) {
        for (const uint32_t offset : offsets_)
            put(current_, offset);
        put(current_, uint32_t(values_));
    }
    offsets_.clear();
    values_ = 0;
    const size_t length = current_.size();
    const uint32_t flags = indexed ? kIndexed : 0;
    if (length > kBlockSize) {
        Block own;
        // Size and used are equal, so the block counts as full and the next row with any bytes
        // opens a new one.
        own.size = own.used = length;
        own.bytes = std::move(current_);
        // The vector was moved from, so it is set to a known empty state before the next row is
        // built.
        current_ = {};
        blocks_.push_back(std::move(own));
        index_.push_back({uint32_t(blocks_.size() - 1), 0, uint32_t(length) | flags});
        return;
    }
    // When the row does not fit, the rest of the last block stays unused; splitting the row would
    // break the walk in skip.
    if (blocks_.empty() || blocks_.back().size - blocks_.back().used < length) {
        Block block;
        block.size = kBlockSize;
        block.bytes.resize(block.size);
        blocks_.push_back(std::move(block));
    }
    Block &block = blocks_.back();
    // A row without values copies nothing but still gets its entry in index_, so it counts as a
    // row.
    if (length > 0)
        std::memcpy(block.bytes.data() + block.used, current_.data(), length);
    index_.push_back({uint32_t(blocks_.size() - 1), uint32_t(block.used), uint32_t(length) | flags});
    block.used += length;
    current_.clear();
}

PackedRows::RowSpan PackedRows::span(size_t row) const
{
    const RowRef &ref = index_[row];
    const char *begin = blocks_[ref.block].bytes.data() + ref.offset;
    const char *end = begin + (ref.length & ~kIndexed);
    if (!(ref.length & kIndexed))
        return {begin, end, nullptr, 0};
    // The count is read from the last four bytes, and the number of offsets follows from it: 40
    // values give 39 / 16 = 2, while 32 values give 31 / 16 = 1. The values end where the offsets
    // begin.
    const size_t count = get<uint32_t>(end - 4);
    const char *index = end - 4 - 4 * ((count - 1) / kStride);
    return {begin, index, index, count};
}

const char *PackedRows::skip(const char *at)
{
    switch (ValueType(*at)) {
    case ValueType::Null: return at + 1;
    case ValueType::Integer:
    case ValueType::Real: return at + 1 + 8;
    case ValueType::Text:
    case ValueType::Blob: break;
    }
    // Type byte, length and bytes: a text of 3 bytes moves on by 8.
    return at + 1 + 4 + get<uint32_t>(at + 1);
}

DatabaseValue PackedRows::read(const char *at)
{
    switch (ValueType(*at)) {
    case ValueType::Null: return DatabaseValue();
    case ValueType::Integer: return DatabaseValue::fromInteger(get<int64_t>(at + 1));
    case ValueType::Real: return DatabaseValue::fromReal(get<double>(at + 1));
    case ValueType::Text:
    case ValueType::Blob: break;
    }
    // Text and blobs share one layout, so the type byte is carried over to tell them apart. The
    // bytes are copied out of the block.
    DatabaseValue value;
    value.type = ValueType(*at);
    value.bytes = QByteArray(at + 1 + 4, qsizetype(get<uint32_t>(at + 1)));
    return value;
}

size_t PackedRows::valueCount(size_t row) const
{
    const RowSpan values = span(row);
    if (values.index)
        return values.count;
    // A row without an index stores no count, but it has at most 16 values to walk.
    size_t count = 0;
    for (const char *at = values.begin; at < values.end; at = skip(at))
        ++count;
    return count;
}

DatabaseValue PackedRows::value(size_t row, size_t column) const
{
    const RowSpan values = span(row);
    const char *at = values.begin;
    size_t before = column; // values to pass over
    if (values.index && column >= kStride) {
        // For column 37 this is entry 37 / 16 - 1 = 1, the offset of value 32, and 37 % 16 = 5
        // values are then passed over.
        at += get<uint32_t>(values.index + 4 * (column / kStride - 1));
        before = column % kStride;
    }
    for (; before > 0; --before)
        at = skip(at);
    return read(at);
}

std::vector<DatabaseValue> PackedRows::row(size_t row) const
{
    const RowSpan values = span(row);
    std::vector<DatabaseValue> out;
    for (const char *at = values.begin; at < values.end; at = skip(at))
        out.push_back(read(at));
    return out;
}

} // namespace platform
