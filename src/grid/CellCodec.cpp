/*
 * Turns cell bytes into text and typed text back into bytes, by Qt's UTF-8 conversion when `utf8_`
 * is set and through `encoding_` otherwise. Both flags are settled at construction, so the
 * conversions only test them.
 */
#include "grid/CellCodec.h"

#include "grid/GridRow.h"

CellCodec::CellCodec() : encoding_(QStringLiteral("UTF-8")) {}

CellCodec::CellCodec(const platform::TextEncoding &encoding)
    : encoding_(encoding), utf8_(encoding.InternetName().isEmpty() || encoding.isUtf8())
{
    // In UTF-16, for one, these characters encode to other bytes, so the comparison fails and a
    // row's numbers are read as Latin-1 instead.
    static const QByteArray digits("-+.0123456789eInf");
    asciiNumbers_ = utf8_ || encoding_.fromUnicode(QString::fromLatin1(digits)) == digits;
}

QString CellCodec::text(const GridCell &cell) const
{
    if (cell.isnull)
        return nullMarker();
    if (cell.isNumber())
        return QString::fromLatin1(cell.bytes);
    return text(QByteArrayView(cell.bytes));
}

QString CellCodec::text(const GridRow &row, int64_t column) const
{
    if (row.IsNull(column))
        return nullMarker();
    const CellBytes bytes = row.Bytes(column);
    if (const GridRow::Type type = row.TypeOf(column);
        asciiNumbers_ || type == GridRow::Type::Text || type == GridRow::Type::Blob)
        return text(bytes.view());
    return QString::fromLatin1(bytes.view());
}

QString CellCodec::text(QByteArrayView bytes) const
{
    return utf8_ ? QString::fromUtf8(bytes) : encoding_.toUnicode(bytes.toByteArray());
}

GridCell CellCodec::cellOf(const QString &text) const
{
    GridCell cell;
    // `isnull` is left alone, so even an empty text makes a value.
    cell.bytes = utf8_ ? text.toUtf8() : encoding_.fromUnicode(text);
    return cell;
}
