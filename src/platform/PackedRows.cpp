/*
 * Packs rows of values into byte blocks and reads them back. The add methods append to current_,
 * and endRow copies that finished run into the last block and records its place in index_; until
 * then rowCount and the readers do not see the row. The readers find a row through index_ and step
 * from value to value with skip, so the lengths skip assumes must match what the add methods
 * write.
 */
#include "platform/PackedRows.h"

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

// A payload follows a single type byte and may lie at any address; copying its bytes avoids an
// unaligned read.
template <typename T> T get(const char *at)
{
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}
} // namespace

void PackedRows::addNull() { current_.push_back(char(ValueType::Null)); }

void PackedRows::addInteger(int64_t value)
{
    current_.push_back(char(ValueType::Integer));
    put(current_, value);
}

void PackedRows::addReal(double value)
{
    current_.push_back(char(ValueType::Real));
    put(current_, value);
}

void PackedRows::addBytes(ValueType type, QByteArrayView bytes)
{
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

// A row goes whole into one block, so its values can be walked without crossing blocks.
void PackedRows::endRow()
{
    const size_t length = current_.size();
    // When the row does not fit, what is left of the previous block stays unused. A row longer
    // than kBlockSize gets a block of exactly its own length.
    if (blocks_.empty() || blocks_.back().size - blocks_.back().used < length) {
        Block block;
        block.size = std::max(kBlockSize, length);
        block.bytes = std::make_unique<char[]>(block.size);
        blocks_.push_back(std::move(block));
    }
    Block &block = blocks_.back();
    if (length > 0)
        std::memcpy(block.bytes.get() + block.used, current_.data(), length);
    // A row without values is indexed too, with length 0, and still counts as a row.
    index_.push_back({uint32_t(blocks_.size() - 1), uint32_t(block.used), uint32_t(length)});
    block.used += length;
    current_.clear();
}

const char *PackedRows::begin(size_t row) const
{
    const RowRef &ref = index_[row];
    return blocks_[ref.block].bytes.get() + ref.offset;
}

const char *PackedRows::end(size_t row) const { return begin(row) + index_[row].length; }

const char *PackedRows::skip(const char *at)
{
    switch (ValueType(*at)) {
    case ValueType::Null: return at + 1;
    case ValueType::Integer:
    case ValueType::Real: return at + 1 + 8;
    case ValueType::Text:
    case ValueType::Blob: break;
    }
    // Type byte, length, bytes: the text "abc" takes 1 + 4 + 3 = 8 bytes.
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
    DatabaseValue value;
    value.type = ValueType(*at);
    // The bytes are copied, so the value stays valid after the rows are gone.
    value.bytes = QByteArray(at + 1 + 4, qsizetype(get<uint32_t>(at + 1)));
    return value;
}

size_t PackedRows::valueCount(size_t row) const
{
    size_t count = 0;
    const char *stop = end(row);
    for (const char *at = begin(row); at < stop; at = skip(at))
        ++count;
    return count;
}

DatabaseValue PackedRows::value(size_t row, size_t column) const
{
    // The walk does not compare with the row's end, so column must be less than valueCount(row).
    const char *at = begin(row);
    for (size_t c = 0; c < column; ++c)
        at = skip(at);
    return read(at);
}

std::vector<DatabaseValue> PackedRows::row(size_t row) const
{
    std::vector<DatabaseValue> values;
    const char *stop = end(row);
    for (const char *at = begin(row); at < stop; at = skip(at))
        values.push_back(read(at));
    return values;
}

} // namespace platform
