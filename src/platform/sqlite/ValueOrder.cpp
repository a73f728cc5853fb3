/*
 * Ranks two stored values by storage class and looks at their contents only when the ranks agree.
 * Numbers then go to the exact comparison in the header, while texts and BLOBs share one byte
 * comparison. No state is kept between calls.
 */
#include "platform/sqlite/ValueOrder.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

unsigned char folded(char c)
{
    // Unsigned, so that bytes from 0x80 up sort after ASCII even where char is signed.
    const auto unit = static_cast<unsigned char>(c);
    return unit >= 'A' && unit <= 'Z' ? unit + ('a' - 'A') : unit;
}

QByteArrayView withoutTrailingBlanks(QByteArrayView text)
{
    qsizetype length = text.size();
    while (length > 0 && text[length - 1] == ' ')
        --length;
    return text.first(length);
}

StoredNumber numberOf(const DatabaseValue &value)
{
    return value.type == ValueType::Real ? StoredNumber{true, 0, value.real} : StoredNumber{false, value.integer, 0};
}

} // namespace

int compareTexts(QByteArrayView a, QByteArrayView b, Collation collation)
{
    if (collation == Collation::RTrim) {
        a = withoutTrailingBlanks(a);
        b = withoutTrailingBlanks(b);
    }
    const qsizetype common = std::min(a.size(), b.size());
    if (collation == Collation::NoCase) {
        for (qsizetype i = 0; i < common; ++i)
            if (const int d = int(folded(a[i])) - int(folded(b[i])))
                return d;
    } else if (common > 0) {
        // Reached only with bytes to compare: an empty view may hold a null pointer, which memcmp
        // must not get.
        if (const int d = std::memcmp(a.data(), b.data(), size_t(common)))
            return d;
    }
    // The common part is equal: "ab" against "abc" gives -1, but under RTrim "ab  " and "ab" give
    // 0.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int storageRank(ValueType type)
{
    switch (type) {
    case ValueType::Null: return 0;
    case ValueType::Integer:
    case ValueType::Real: return 1;
    case ValueType::Text: return 2;
    case ValueType::Blob: return 3;
    }
    return 0;
}

int compareValues(const DatabaseValue &a, const DatabaseValue &b, Collation collation)
{
    const int rankA = storageRank(a.type), rankB = storageRank(b.type);
    if (rankA != rankB)
        return rankA < rankB ? -1 : 1;
    switch (rankA) {
    case 1: return compareNumbers(numberOf(a), numberOf(b));
    case 2: return compareTexts(a.bytes, b.bytes, collation);
    case 3: return compareTexts(a.bytes, b.bytes, Collation::Binary);
    // Two NULLs tie here, unlike under SQL's = operator.
    default: return 0;
    }
}

} // namespace platform
