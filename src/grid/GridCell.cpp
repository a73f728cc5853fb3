/*
 * Makes number cells that carry both the value and its text, so that `valueBytes` can work from a
 * REAL's number instead of its text.
 */
#include "grid/GridCell.h"

#include "platform/sqlite/DatabaseValue.h"

GridCell GridCell::Real(double value)
{
    char text[64];
    const size_t length = platform::DatabaseValue::RealChars(value, text);
    return GridCell{QByteArray(text, qsizetype(length)), false, value};
}

GridCell GridCell::Integer(int64_t value)
{
    return GridCell{QByteArray::number(qlonglong(value)), false, std::nullopt, value};
}

QByteArray GridCell::valueBytes() const
{
    return real ? platform::DatabaseValue::fromReal(*real).NativeBytes() : bytes;
}
