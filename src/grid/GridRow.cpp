#include "grid/GridRow.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {
uint32_t readU32(const char *at)
{
    uint32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

size_t headerSize(int64_t count) { return sizeof(uint32_t) * size_t(count + 1) + size_t((count + 7) / 8); }
} // namespace

GridRow::GridRow(const GridRow &other) : block_(other.block_), data_(other.data_)
{
    if (block_ != nullptr)
        block_->Ref();
}

GridRow::GridRow(GridRow &&other) noexcept
    : block_(std::exchange(other.block_, nullptr)), data_(std::exchange(other.data_, nullptr))
{
}

GridRow &GridRow::operator=(const GridRow &other)
{
    if (this != &other)
        *this = GridRow(other);
    return *this;
}

GridRow &GridRow::operator=(GridRow &&other) noexcept
{
    if (this != &other) {
        const GridRow old(std::move(*this)); // lets go of this row's block on the way out
        block_ = std::exchange(other.block_, nullptr);
        data_ = std::exchange(other.data_, nullptr);
    }
    return *this;
}

GridRow::~GridRow()
{
    if (block_ != nullptr)
        block_->Unref();
}

int64_t GridRow::Size() const { return data_ == nullptr ? 0 : int64_t(readU32(data_)); }

uint32_t GridRow::endOf(int64_t column) const { return readU32(data_ + sizeof(uint32_t) * size_t(column + 1)); }

const char *GridRow::texts() const { return data_ + headerSize(Size()); }

QByteArrayView GridRow::Bytes(int64_t column) const
{
    if (column < 0 || column >= Size())
        return {};
    const uint32_t start = column == 0 ? 0 : endOf(column - 1);
    return QByteArrayView(texts() + start, qsizetype(endOf(column) - start));
}

bool GridRow::IsNull(int64_t column) const
{
    if (column < 0 || column >= Size())
        return false;
    const char *bits = data_ + sizeof(uint32_t) * size_t(Size() + 1);
    return (uint8_t(bits[column / 8]) >> (column % 8)) & 1;
}

void GridRow::SetCell(int64_t column, const GridCell &cell)
{
    std::vector<GridCell> cells;
    const int64_t count = std::max(Size(), column + 1);
    cells.reserve(size_t(count));
    for (int64_t c = 0; c < count; ++c)
        cells.push_back(c == column ? cell : Cell(c));
    Builder builder;
    for (const GridCell &each : cells)
        each.isnull ? builder.AddNull() : builder.Add(each.bytes);
    *this = builder.Take();
}

void GridRow::MoveCell(int64_t from, int64_t to)
{
    const int64_t count = std::max({Size(), from + 1, to + 1});
    std::vector<GridCell> cells;
    cells.reserve(size_t(count));
    for (int64_t c = 0; c < count; ++c)
        cells.push_back(Cell(c));
    if (from < to)
        std::rotate(cells.begin() + from, cells.begin() + from + 1, cells.begin() + to + 1);
    else
        std::rotate(cells.begin() + to, cells.begin() + from, cells.begin() + from + 1);
    Builder builder;
    for (const GridCell &each : cells)
        each.isnull ? builder.AddNull() : builder.Add(each.bytes);
    *this = builder.Take();
}

void GridRow::Builder::Add(QByteArrayView bytes)
{
    texts_.insert(texts_.end(), bytes.data(), bytes.data() + bytes.size());
    if (ends_.size() % 8 == 0)
        nulls_.push_back(0);
    ends_.push_back(uint32_t(texts_.size()));
}

void GridRow::Builder::AddNull()
{
    Add({});
    const size_t cell = ends_.size() - 1;
    nulls_[cell / 8] = uint8_t(nulls_[cell / 8] | (1u << (cell % 8)));
}

void GridRow::Builder::Discard()
{
    ends_.clear();
    nulls_.clear();
    texts_.clear();
}

GridRow::Builder::~Builder()
{
    if (block_ != nullptr)
        block_->Unref();
}

// Room for a row of `bytes` in the builder's block, or in a new one: blocks double with the
// rows made so far, so a builder of one row makes one row's block and a load's rows soon go
// into large-page blocks.
char *GridRow::Builder::claim(size_t bytes)
{
    made_ += bytes;
    if (block_ != nullptr)
        if (char *at = block_->Claim(bytes))
            return at;
    const size_t capacity = std::max(bytes, std::min(made_, RowBlock::LargestCapacity()));
    // The builder holds no block while the next is made: it may not be had.
    if (RowBlock *full = std::exchange(block_, nullptr))
        full->Unref();
    block_ = RowBlock::Make(capacity);
    return block_->Claim(bytes);
}

// The row packed at the builder's block's free end: the count, the ends, the NULL bits, then
// the texts.
GridRow GridRow::Builder::Take()
{
    const auto count = uint32_t(ends_.size());
    const size_t endBytes = ends_.size() * sizeof(uint32_t);
    char *const row = claim(sizeof count + endBytes + nulls_.size() + texts_.size());
    char *at = row;
    std::memcpy(at, &count, sizeof count);
    at += sizeof count;
    if (endBytes > 0)
        std::memcpy(at, ends_.data(), endBytes);
    at += endBytes;
    if (!nulls_.empty())
        std::memcpy(at, nulls_.data(), nulls_.size());
    at += nulls_.size();
    if (!texts_.empty())
        std::memcpy(at, texts_.data(), texts_.size());
    ends_.clear();
    nulls_.clear();
    texts_.clear();
    block_->Ref();
    return GridRow(block_, row);
}
