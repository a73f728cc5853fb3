#include "grid/GridRow.h"

#include "platform/sqlite/DatabaseValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {
constexpr uint64_t nullTag = 0;
constexpr uint64_t realTag = 1;
constexpr uint64_t firstIntegerTag = 2;    // + bytes - 1
constexpr uint64_t firstWholeRealTag = 10; // + bytes - 1: a REAL with a whole value, as that integer
constexpr uint64_t repeatTag = 17;         // the same value as cell 0 (a row id kept twice)
constexpr uint64_t firstBooleanTag = 18;   // + 2 * shown as digits + false: "True", "False", "1", "0"
constexpr uint64_t sharedTag = 22;         // the text of the same column in a row before
constexpr uint64_t floatRealTag = 23;      // a REAL that a float holds exactly, as that float
constexpr uint64_t firstTextTag = 24;      // + 2 * bytes (+ 1 for a BLOB)
// A shared text is worth its reference from this length on, and its row no further back than
// the reference reaches.
constexpr qsizetype sharedFrom = 4;
constexpr size_t sharedReach = 0xffff;

const QByteArrayView booleanTexts[] = {"True", "False", "1", "0"};

bool isWholeReal(uint64_t tag) { return tag >= firstWholeRealTag && tag < repeatTag; }
bool isReal(uint64_t tag) { return tag == realTag || tag == floatRealTag || isWholeReal(tag); }
bool isInteger(uint64_t tag) { return tag >= firstIntegerTag && tag < firstWholeRealTag; }
bool isBlob(uint64_t tag) { return tag >= firstTextTag && ((tag - firstTextTag) & 1) != 0; }
uint64_t textTag(qsizetype bytes) { return firstTextTag + 2 * uint64_t(bytes); }

uint64_t readVarint(const char *&at)
{
    uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = uint8_t(*at++);
        value |= uint64_t(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0)
            return value;
    }
}

size_t payloadSize(uint64_t tag)
{
    if (tag == nullTag)
        return 0;
    if (tag == realTag)
        return sizeof(double);
    if (isInteger(tag))
        return size_t(tag - firstIntegerTag + 1);
    if (isWholeReal(tag))
        return size_t(tag - firstWholeRealTag + 1);
    if (tag == sharedTag)
        return sizeof(uint16_t);
    if (tag == floatRealTag)
        return sizeof(float);
    if (tag < firstTextTag) // the repeat and the Booleans
        return 0;
    return size_t((tag - firstTextTag) >> 1);
}

// The fewest bytes that hold `value` sign-extended.
size_t integerBytes(int64_t value)
{
    size_t bytes = 1;
    while (bytes < 8) {
        const int64_t limit = int64_t(1) << (8 * bytes - 1);
        if (value >= -limit && value < limit)
            break;
        ++bytes;
    }
    return bytes;
}

// A row's first varint: the cells kept, and a bit for one more after them that repeats cell 0.
struct Header {
    int64_t kept;
    bool lastRepeats;
};
Header readHeader(const char *&at)
{
    const uint64_t header = readVarint(at);
    return {int64_t(header >> 1), (header & 1) != 0};
}

int64_t readInteger(const char *at, size_t bytes)
{
    uint64_t value = 0;
    std::memcpy(&value, at, bytes); // little-endian hosts only, as the grid's callers are
    const unsigned unused = unsigned(64 - 8 * bytes);
    return unused == 0 ? int64_t(value) : int64_t(value << unused) >> unused;
}
} // namespace

// A REAL's one text (platform::DatabaseValue::RealChars); the number itself stays in the row
// for whatever needs the value.
size_t GridRow::RealText(double value, char *text, size_t size)
{
    char shown[64];
    const size_t length = std::min(platform::DatabaseValue::RealChars(value, shown), size - 1);
    std::memcpy(text, shown, length);
    return length;
}

GridRow::GridRow(const GridRow &other) : word_(other.word_)
{
    if (RowBlock *block = Block())
        block->Ref();
}

GridRow::GridRow(GridRow &&other) noexcept : word_(std::exchange(other.word_, 0)) {}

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
        word_ = std::exchange(other.word_, 0);
    }
    return *this;
}

GridRow::~GridRow()
{
    if (RowBlock *block = Block())
        block->Unref();
}

int64_t GridRow::Size() const
{
    if (word_ == 0)
        return 0;
    const char *at = data();
    const Header header = readHeader(at);
    return header.kept + (header.lastRepeats ? 1 : 0);
}

int64_t GridRow::HeldBytes() const
{
    if (word_ == 0)
        return int64_t(sizeof(GridRow));
    const char *at = data();
    const int64_t count = readHeader(at).kept;
    size_t payload = 0;
    for (int64_t c = 0; c < count; ++c)
        payload += payloadSize(readVarint(at));
    return int64_t(size_t(at - data()) + payload + sizeof(GridRow));
}

GridRow::Found GridRow::findIn(const char *row, int64_t column)
{
    static_assert(Found{}.tag == firstTextTag, "a cell past the end reads as an empty text");
    if (column < 0)
        return {};
    const char *at = row;
    const Header header = readHeader(at);
    const int64_t count = header.kept;
    if (column == count && header.lastRepeats)
        column = 0; // cell 0 is never a repeat nor shared
    else if (column >= count)
        return {};
    size_t offset = 0;
    uint64_t tag = 0;
    uint64_t first = 0;
    for (int64_t c = 0; c <= column; ++c) {
        tag = readVarint(at);
        if (c == 0)
            first = tag;
        if (c < column)
            offset += payloadSize(tag);
    }
    for (int64_t c = column + 1; c < count; ++c) // the payloads start after the last tag
        (void)readVarint(at);
    if (tag == repeatTag)
        return {first, at}; // cell 0's payload comes first
    if (tag == sharedTag) { // that row holds the text whole
        uint16_t back = 0;
        std::memcpy(&back, at + offset, sizeof back);
        return findIn(row - back, column);
    }
    return {tag, at + offset};
}

// As findIn for each cell, the tags read once: a repeat is cell 0, a shared text is found whole
// in the row it refers to, and a cell past the end is an empty text.
template <class Visit> void GridRow::forEachCell(int64_t count, Visit &&visit) const
{
    int64_t kept = 0;
    bool lastRepeats = false;
    const char *tags = nullptr;
    if (word_ != 0) {
        tags = data();
        const Header header = readHeader(tags);
        kept = header.kept;
        lastRepeats = header.lastRepeats;
    }
    const char *payloads = tags;
    for (int64_t c = 0; c < kept; ++c)
        (void)readVarint(payloads);
    const char *payload = payloads;
    uint64_t firstTag = 0;
    for (int64_t c = 0; c < count; ++c) {
        Found cell;
        if (c < kept) {
            const uint64_t tag = readVarint(tags);
            if (c == 0)
                firstTag = tag;
            if (tag == repeatTag) {
                cell = {firstTag, payloads};
            } else if (tag == sharedTag) {
                uint16_t back = 0;
                std::memcpy(&back, payload, sizeof back);
                cell = findIn(data() - back, c);
            } else {
                cell = {tag, payload};
            }
            payload += payloadSize(tag);
        } else if (c == kept && lastRepeats) {
            cell = {firstTag, payloads};
        }
        visit(c, cell);
    }
}

namespace {
// FNV-1a: texts are short, and a collision only costs a text kept whole.
size_t textHash(QByteArrayView bytes, uint32_t column)
{
    uint64_t hash = 14695981039346656037ull ^ column;
    for (const char c : bytes)
        hash = (hash ^ uint8_t(c)) * 1099511628211ull;
    return size_t(hash ^ (hash >> 29));
}
} // namespace

CellBytes GridRow::Bytes(int64_t column) const
{
    const Found cell = find(column);
    if (cell.tag >= firstTextTag)
        return CellBytes(QByteArrayView(cell.payload, qsizetype(payloadSize(cell.tag))));
    if (cell.tag >= firstBooleanTag && cell.tag < sharedTag)
        return CellBytes(booleanTexts[cell.tag - firstBooleanTag]);
    CellBytes text;
    if (isReal(cell.tag)) {
        text.Own(RealText(Real(column), text.Room(), CellBytes::capacity));
    } else if (cell.tag != nullTag) {
        const auto end = std::to_chars(text.Room(), text.Room() + CellBytes::capacity, Integer(column)).ptr;
        text.Own(size_t(end - text.Room()));
    }
    return text;
}

GridCell GridRow::Cell(int64_t column) const
{
    GridCell cell{Bytes(column).toByteArray(), IsNull(column)};
    if (const Type type = TypeOf(column); type == Type::Real)
        cell.real = Real(column);
    else if (type == Type::Integer)
        cell.integer = Integer(column);
    else
        cell.blob = type == Type::Blob;
    return cell;
}

bool GridRow::IsNull(int64_t column) const { return find(column).tag == nullTag; }

GridRow::Type GridRow::TypeOf(int64_t column) const
{
    const uint64_t tag = find(column).tag;
    if (tag == nullTag)
        return Type::Null;
    if (isReal(tag))
        return Type::Real;
    if (isBlob(tag))
        return Type::Blob;
    return isInteger(tag) ? Type::Integer : Type::Text;
}

int64_t GridRow::Integer(int64_t column) const
{
    const Found cell = find(column);
    if (!isInteger(cell.tag))
        return 0;
    return readInteger(cell.payload, payloadSize(cell.tag));
}

double GridRow::Real(int64_t column) const
{
    const Found cell = find(column);
    if (isWholeReal(cell.tag))
        return double(readInteger(cell.payload, payloadSize(cell.tag)));
    if (cell.tag == floatRealTag) {
        float value = 0;
        std::memcpy(&value, cell.payload, sizeof value);
        return double(value);
    }
    if (cell.tag != realTag)
        return 0;
    double value = 0;
    std::memcpy(&value, cell.payload, sizeof value);
    return value;
}

void GridRow::SetCell(int64_t column, const GridCell &cell)
{
    Builder builder;
    builder.AddCellsWith(*this, column, cell);
    *this = builder.Take();
}

void GridRow::MoveCell(int64_t from, int64_t to)
{
    const int64_t count = std::max({Size(), from + 1, to + 1});
    std::vector<int64_t> order(static_cast<size_t>(count));
    for (int64_t c = 0; c < count; ++c)
        order[size_t(c)] = c;
    if (from < to)
        std::rotate(order.begin() + from, order.begin() + from + 1, order.begin() + to + 1);
    else
        std::rotate(order.begin() + to, order.begin() + from, order.begin() + from + 1);
    Builder builder;
    builder.AddCellsInOrder(*this, order);
    *this = builder.Take();
}

void GridRow::Builder::addTag(uint64_t tag)
{
    last_ = tag; // whole: a long text's last tag byte may read as the repeat's
    while (tag >= 0x80) {
        tags_.push_back(uint8_t(tag | 0x80));
        tag >>= 7;
    }
    tags_.push_back(uint8_t(tag));
    ++count_;
}

// A cell with its payload; one with the same value as cell 0 is its tag alone.
void GridRow::Builder::addCell(uint64_t tag, const char *payload, size_t bytes)
{
    if (count_ == 0) {
        first_ = tag;
    } else if (bytes > 0 && tag == first_ && bytes <= payload_.size() &&
               std::memcmp(payload_.data(), payload, bytes) == 0) {
        addTag(repeatTag);
        return;
    }
    addTag(tag);
    payload_.insert(payload_.end(), payload, payload + bytes);
}

void GridRow::Builder::Add(QByteArrayView bytes)
{
    size_t slot = kSharedSlots;
    if (addShared(bytes, slot))
        return;
    const size_t offset = payload_.size();
    addCell(textTag(bytes.size()), bytes.data(), size_t(bytes.size()));
    if (slot < kSharedSlots && payload_.size() == offset + size_t(bytes.size())) // kept whole, not a repeat
        pending_.push_back({slot, offset, uint32_t(bytes.size()), count_ - 1});
}

// A text the same column held in a row not long before, in this block, becomes a reference to
// it; else `slot` is where the text may be entered for the rows after.
bool GridRow::Builder::addShared(QByteArrayView bytes, size_t &slot)
{
    if (count_ == 0 || bytes.size() < sharedFrom || block_ == nullptr ||
        block_->Capacity() < RowBlock::LargestCapacity())
        return false;
    if (!shared_)
        shared_ = std::make_unique<Shared[]>(kSharedSlots);
    slot = textHash(bytes, count_) & (kSharedSlots - 1);
    const Shared &earlier = shared_[slot];
    if (earlier.text == nullptr || earlier.column != count_ || earlier.size != uint32_t(bytes.size()))
        return false;
    // This row starts at the block's free end when it fits there; Take checks that it does.
    const auto back = size_t(block_->FreeEnd() - earlier.row);
    if (back > sharedReach || std::memcmp(earlier.text, bytes.data(), size_t(bytes.size())) != 0)
        return false;
    const auto reference = uint16_t(back);
    addTag(sharedTag);
    const auto *from = reinterpret_cast<const char *>(&reference);
    payload_.insert(payload_.end(), from, from + sizeof reference);
    refers_ = true;
    return true;
}

void GridRow::Builder::unshare()
{
    const char *const row = block_->FreeEnd();
    std::vector<uint8_t> tags;
    std::vector<char> payload;
    tags.swap(tags_);
    payload.swap(payload_);
    const uint32_t count = count_;
    count_ = 0;
    const char *at = reinterpret_cast<const char *>(tags.data());
    size_t offset = 0;
    for (uint32_t c = 0; c < count; ++c) {
        const uint64_t tag = readVarint(at);
        const size_t bytes = payloadSize(tag);
        if (tag == sharedTag) {
            uint16_t back = 0;
            std::memcpy(&back, payload.data() + offset, sizeof back);
            const Found whole = findIn(row - back, c);
            addCell(whole.tag, whole.payload, payloadSize(whole.tag));
        } else {
            addCell(tag, payload.data() + offset, bytes);
        }
        offset += bytes;
    }
    pending_.clear();
    refers_ = false;
}

void GridRow::Builder::enterShared(const char *row, size_t payloadStart)
{
    for (const Pending &text : pending_)
        shared_[text.slot] = {row, row + payloadStart + text.offset, text.size, text.column};
    pending_.clear();
}

// A BLOB is never shared with a text of the same bytes: it keeps its own tag.
void GridRow::Builder::AddBlob(QByteArrayView bytes)
{
    addCell(textTag(bytes.size()) + 1, bytes.data(), size_t(bytes.size()));
}

void GridRow::Builder::AddNull() { addCell(nullTag, nullptr, 0); }

void GridRow::Builder::AddInteger(int64_t value)
{
    const size_t bytes = integerBytes(value);
    addCell(firstIntegerTag + bytes - 1, reinterpret_cast<const char *>(&value), bytes); // the low bytes first
}

// A whole value that the integer holds exactly (not -0.0) takes that integer's few bytes, as
// SQLite keeps it in the file.
void GridRow::Builder::AddReal(double value)
{
    constexpr double kExact = 9007199254740992.0; // 2^53
    if (value == std::trunc(value) && std::abs(value) < kExact && !std::signbit(value)) {
        const auto whole = int64_t(value);
        const size_t bytes = integerBytes(whole);
        addCell(firstWholeRealTag + bytes - 1, reinterpret_cast<const char *>(&whole), bytes);
        return;
    }
    const auto narrow = float(value); // a fraction of few binary digits (0.5, 19.25): the same number
    if (double(narrow) == value) {
        addCell(floatRealTag, reinterpret_cast<const char *>(&narrow), sizeof narrow);
        return;
    }
    addCell(realTag, reinterpret_cast<const char *>(&value), sizeof value);
}

void GridRow::Builder::AddBoolean(bool value, bool asWords)
{
    addCell(firstBooleanTag + (asWords ? 0 : 2) + (value ? 0 : 1), nullptr, 0);
}

void GridRow::Builder::AddCell(const GridCell &cell)
{
    if (cell.isnull)
        AddNull();
    else if (cell.real)
        AddReal(*cell.real);
    else if (cell.integer)
        AddInteger(*cell.integer);
    else if (cell.blob)
        AddBlob(cell.bytes);
    else
        Add(cell.bytes);
}

void GridRow::Builder::AddCellOf(const GridRow &row, int64_t column)
{
    const Found cell = row.find(column);
    addCell(cell.tag, cell.payload, payloadSize(cell.tag));
}

void GridRow::Builder::AddCellsOf(const GridRow &row, int64_t count)
{
    row.forEachCell(count,
                    [this](int64_t, const Found &cell) { addCell(cell.tag, cell.payload, payloadSize(cell.tag)); });
}

void GridRow::Builder::AddCellsInOrder(const GridRow &row, const std::vector<int64_t> &order)
{
    std::vector<Found> cells(order.size());
    row.forEachCell(int64_t(order.size()), [&cells](int64_t c, const Found &cell) { cells[size_t(c)] = cell; });
    for (const int64_t c : order)
        addCell(cells[size_t(c)].tag, cells[size_t(c)].payload, payloadSize(cells[size_t(c)].tag));
}

void GridRow::Builder::AddCellsWith(const GridRow &row, int64_t column, const GridCell &cell)
{
    row.forEachCell(std::max(row.Size(), column + 1), [&](int64_t c, const Found &kept) {
        if (c == column)
            AddCell(cell);
        else
            addCell(kept.tag, kept.payload, payloadSize(kept.tag));
    });
}

void GridRow::Builder::Discard()
{
    tags_.clear();
    payload_.clear();
    count_ = 0;
    pending_.clear();
    refers_ = false;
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
    if (shared_) // the texts entered are in the block before
        std::fill_n(shared_.get(), kSharedSlots, Shared{});
    return block_->Claim(bytes);
}

// The row packed at the builder's block's free end: the count, the tags, then the payloads.
GridRow GridRow::Builder::Take()
{
    // A last cell repeating cell 0 (the row id in its hidden slot) is a bit of the header.
    const bool lastRepeats = count_ > 1 && last_ == repeatTag;
    if (lastRepeats) {
        tags_.pop_back(); // the repeat's tag is one byte
        --count_;
    }
    uint8_t count[6];
    size_t countBytes = 0;
    for (uint64_t rest = uint64_t(count_) << 1 | (lastRepeats ? 1 : 0);; rest >>= 7) {
        count[countBytes++] = uint8_t((rest & 0x7f) | (rest >= 0x80 ? 0x80 : 0));
        if (rest < 0x80)
            break;
    }
    if (refers_ && !block_->Fits(countBytes + tags_.size() + payload_.size()))
        unshare(); // the row goes into a new block, away from the texts it refers to
    char *const row = claim(countBytes + tags_.size() + payload_.size());
    if (!pending_.empty())
        enterShared(row, countBytes + tags_.size());
    char *at = row;
    std::memcpy(at, count, countBytes);
    at += countBytes;
    if (!tags_.empty())
        std::memcpy(at, tags_.data(), tags_.size());
    at += tags_.size();
    if (!payload_.empty())
        std::memcpy(at, payload_.data(), payload_.size());
    Discard();
    block_->Ref();
    return GridRow(*block_, row);
}
