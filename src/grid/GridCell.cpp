#include "grid/GridCell.h"

#include "platform/DatabaseValue.h"

GridCell GridCell::Real(double value)
{
    char text[64];
    const size_t length = platform::DatabaseValue::ShownRealChars(value, text);
    return GridCell{QByteArray(text, qsizetype(length)), false, value};
}

QByteArray GridCell::valueBytes() const
{
    return real ? platform::DatabaseValue::fromReal(*real).NativeBytes() : bytes;
}
