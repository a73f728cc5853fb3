#pragma once
// SQLite's order of two stored values, as ORDER BY puts them: NULL first, then the numbers by
// value (an integer and a REAL compared exactly, never through a double, so that 2^53 + 1 comes
// after 2^53 and 2^63 - 1 before the REAL 2^63), then the texts in their collation, then the
// BLOBs byte by byte. Every list's heading sort orders its cells by these functions; each
// answers below zero, zero or above zero.
#include "platform/sqlite/DatabaseValue.h"

#include <QtCore/QByteArrayView>

#include <cmath>
#include <cstdint>

namespace platform {

// How texts compare, as a COLLATE clause says: BINARY byte by byte, NOCASE with the ASCII
// letters folded, RTRIM without trailing blanks.
enum class Collation { Binary, NoCase, RTrim };

// A number as SQLite stores it: an integer or a REAL.
struct StoredNumber {
    bool isReal = false;
    int64_t integer = 0;
    double real = 0;
};

// An integer against a REAL, exactly: a REAL beyond 64 bits is beyond every integer, and a
// REAL within them is compared by its whole part, then by its fraction.
inline int compareIntegerToReal(int64_t integer, double real)
{
    if (real < -9223372036854775808.0)
        return 1;
    if (real >= 9223372036854775808.0)
        return -1;
    const double whole = std::trunc(real);
    const auto wholeInteger = int64_t(whole);
    if (integer != wholeInteger)
        return integer < wholeInteger ? -1 : 1;
    return real > whole ? -1 : (real < whole ? 1 : 0);
}

inline int compareNumbers(const StoredNumber &a, const StoredNumber &b)
{
    if (!a.isReal && !b.isReal)
        return a.integer < b.integer ? -1 : (a.integer > b.integer ? 1 : 0);
    if (a.isReal && b.isReal)
        return a.real < b.real ? -1 : (a.real > b.real ? 1 : 0);
    return a.isReal ? -compareIntegerToReal(b.integer, a.real) : compareIntegerToReal(a.integer, b.real);
}

// Two texts' bytes in a collation; the shorter first when one begins the other.
int compareTexts(QByteArrayView a, QByteArrayView b, Collation collation);

// Where a storage class stands in the order: NULL 0, numbers 1, texts 2, BLOBs 3.
int storageRank(ValueType type);

// Two stored values, texts in `collation` (BLOBs always byte by byte).
int compareValues(const DatabaseValue &a, const DatabaseValue &b, Collation collation = Collation::Binary);

} // namespace platform
