/*
 * Keeps two sums side by side, an exact integer one and a double, and picks one when the text is
 * asked for. Each value is sent by its type to `addInteger` or `addReal`; NULL reaches neither.
 * One call of `addReal` makes the double the result for good.
 */
#include "grid/ColumnSums.h"

#include "grid/GridRow.h"
#include "platform/text/TextNumber.h"

#include <cmath>

namespace ColumnSums {

namespace {

QString digitsOf(__int128 value)
{
    if (value == 0)
        return QStringLiteral("0");
    const bool negative = value < 0;
    QString digits;
    for (; value != 0; value /= 10) {
        const int digit = int(value % 10);
        // The remainder of a negative value is negative, so -42 gives -2, then -4, and each digit
        // is negated by itself. Negating the whole value first would overflow for the smallest
        // 128-bit number.
        digits.prepend(QChar(u'0' + (digit < 0 ? -digit : digit)));
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

} // namespace

void Total::addInteger(int64_t value)
{
    integers_ += value;
    // The double takes integers too, because a REAL may still follow: 1, 2 and then 0.5 must give
    // 3.5.
    total_ += double(value);
}

void Total::addReal(double value)
{
    total_ += value;
    approximate_ = true;
}

void Total::addText(QByteArrayView bytes)
{
    const platform::TextNumber number = platform::readTextNumber(bytes);
    // "007" adds 7 to both sums; a text of another kind adds its `real` and makes the total
    // approximate.
    if (number.kind == platform::TextNumber::Kind::Integer)
        addInteger(number.integer);
    else
        addReal(number.real);
}

// SQLite reads a BLOB's bytes as a text's, and counts it as a REAL whatever they hold.
void Total::addBlob(QByteArrayView bytes) { addReal(platform::readTextNumber(bytes).real); }

void Total::add(const platform::DatabaseValue &value)
{
    switch (value.type) {
    case platform::ValueType::Null: break;
    case platform::ValueType::Integer: addInteger(value.integer); break;
    case platform::ValueType::Real: addReal(value.real); break;
    case platform::ValueType::Text: addText(value.bytes); break;
    case platform::ValueType::Blob: addBlob(value.bytes); break;
    }
}

void Total::add(const GridRow &row, int64_t column)
{
    switch (row.TypeOf(column)) {
    case GridRow::Type::Null: break;
    case GridRow::Type::Integer: addInteger(row.Integer(column)); break;
    case GridRow::Type::Real: addReal(row.Real(column)); break;
    case GridRow::Type::Text: addText(row.Bytes(column).view()); break;
    case GridRow::Type::Blob: addBlob(row.Bytes(column).view()); break;
    }
}

QString Total::text() const
{
    // Inf and -Inf add up to NaN, which SQLite gives as NULL from sum() and total() alike.
    if (approximate_ && std::isnan(total_))
        return {};
    return approximate_ ? platform::DatabaseValue::fromReal(total_).StringValue() : digitsOf(integers_);
}

} // namespace ColumnSums
