#pragma once
// A text cell's sort key, twelve bytes: eight of its bytes in the collation's form, from where
// the texts it is compared with stop being alike (its start, first), packed so that comparing the
// numbers compares the texts, then how many bytes are left of it up to 9, its row and a bit that
// marks a BLOB (BLOBs sort after every text). Texts whose keys tie with nine bytes or more left
// are put in order by keys of their next eight bytes (TextTies), read once from their rows, so
// the keys add no copy of the texts and no pointer into them. A grid holds far fewer rows than
// the row's 27 bits count (the memory budget stops a load long before).
#include "grid/CellBytes.h"
#include "grid/GridRow.h"
#include "platform/sqlite/ValueOrder.h"

#include <QtCore/QByteArrayView>

#include <algorithm>
#include <cstdint>

namespace GridSort {

using Collation = platform::Collation;

constexpr uint32_t kBlobBit = 0x80000000u;
constexpr unsigned kLengthShift = 27;
constexpr uint32_t kRowBits = (uint32_t(1) << kLengthShift) - 1;
constexpr uint32_t kLonger = 9;
struct TextKey {
    uint32_t high; // the packed prefix's upper half
    uint32_t low;  // its lower half
    uint32_t marked;
    uint64_t prefix() const { return uint64_t(high) << 32 | low; }
    uint32_t row() const { return marked & kRowBits; }
    uint32_t length() const { return (marked & ~kBlobBit) >> kLengthShift; }
    bool blob() const { return (marked & kBlobBit) != 0; }
    // Both texts go on past what the prefix holds.
    bool longer() const { return length() == kLonger; }
};
static_assert(sizeof(TextKey) == 12);

// The eight bytes of `word` with the ASCII capitals made small, all at once: a byte under 0x80
// is a capital when adding 0x3F sets its top bit and adding 0x25 does not (no carry crosses
// into the next byte).
inline uint64_t foldedWord(uint64_t word)
{
    constexpr uint64_t kTop = 0x8080808080808080u;
    const uint64_t low = word & ~kTop;
    const uint64_t capitals = (low + 0x3F3F3F3F3F3F3F3Fu) & ~(low + 0x2525252525252525u) & ~word & kTop;
    return word | (capitals >> 2);
}

// The bytes a cell's text compares by: RTRIM leaves out its trailing blanks.
inline QByteArrayView comparedBytes(const CellBytes &bytes, Collation collation)
{
    qsizetype length = bytes.size();
    if (collation == Collation::RTrim)
        while (length > 0 && bytes.data()[length - 1] == ' ')
            --length;
    return QByteArrayView(bytes.data(), length);
}

// The key of the text's bytes from `skipped` on (a BLOB's are compared as they are).
inline TextKey textKey(const CellBytes &bytes, int64_t row, Collation collation, bool blob = false,
                       qsizetype skipped = 0)
{
    const QByteArrayView whole = comparedBytes(bytes, blob ? Collation::Binary : collation);
    const QByteArrayView text = whole.sliced(std::min(skipped, whole.size()));
    uint64_t prefix = 0;
    for (qsizetype i = 0; i < std::min<qsizetype>(text.size(), 8); ++i)
        prefix |= uint64_t(static_cast<unsigned char>(text.data()[i])) << (56 - 8 * i);
    if (collation == Collation::NoCase && !blob)
        prefix = foldedWord(prefix);
    const auto length = uint32_t(std::min<qsizetype>(text.size(), kLonger));
    return {uint32_t(prefix >> 32), uint32_t(prefix),
            (uint32_t(row) & kRowBits) | length << kLengthShift | (blob ? kBlobBit : 0)};
}

// How two keys compare, their rows aside.
inline int compareKeys(const TextKey &a, const TextKey &b)
{
    if (a.blob() != b.blob())
        return a.blob() ? 1 : -1;
    if (a.prefix() != b.prefix())
        return a.prefix() < b.prefix() ? -1 : 1;
    if (a.length() != b.length())
        return a.length() < b.length() ? -1 : 1;
    return 0;
}

// Two keys that say nothing of which text comes first: only the bytes past them can.
inline bool tied(const TextKey &a, const TextKey &b) { return a.longer() && compareKeys(a, b) == 0; }

// Keys in order, equal ones by their rows (in either direction, so equal texts keep their order).
struct KeyLess {
    bool descending;
    bool operator()(const TextKey &a, const TextKey &b) const
    {
        const int c = compareKeys(a, b);
        if (c != 0)
            return descending ? c > 0 : c < 0;
        return a.row() < b.row();
    }
};

// The bytes a text or BLOB cell sorts by: the stored bytes its row keeps beside a summary shown
// in their place (a BLOB's "[BLOB n bytes] ...", a long text cut short), else its own.
inline CellBytes sortedBytes(const GridRow &row, int64_t column, int64_t keptBytesFrom)
{
    const int64_t kept = keptBytesFrom + column;
    if (keptBytesFrom > 0 && row.Size() > kept && !row.IsNull(kept))
        return row.Bytes(kept);
    return row.Bytes(column);
}

} // namespace GridSort
