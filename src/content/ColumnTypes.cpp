/*
 * Splits a declared SQL type into word and length, and answers questions about such words, mostly
 * from the platform's field type table, with varchar judged by its length instead.
 */
#include "content/ColumnTypes.h"

#include "platform/sqlite/FieldTypeTable.h"

namespace ColumnTypes {

TypeWord parse(const QString &declared)
{
    TypeWord result;
    QString text = declared;
    const qsizetype open = text.indexOf(QLatin1Char('('));
    const qsizetype close = text.indexOf(QLatin1Char(')'));
    // An unclosed "(" gives length 0, and so does a ")" standing before the "(", but the word is
    // still cut at the "(".
    if (open >= 0 && close >= 0) {
        const QString inner = text.mid(open + 1, close > open ? close - open - 1 : 0).trimmed();
        qsizetype digits = 0;
        while (digits < inner.size() && inner[digits].isDigit())
            ++digits;
        result.length = inner.left(digits).toLongLong();
    }
    if (open >= 0)
        text = text.left(open);
    result.word = text.trimmed();
    return result;
}

bool isNumeric(const QString &word)
{
    const platform::FieldTypeTable::FieldType *type = platform::FieldTypeTable::find(word);
    return type && type->numeric;
}

QStringList booleanValues(const QString &booleanFormat)
{
    if (booleanFormat.compare(QLatin1String("TRUE,FALSE"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("TRUE"), QStringLiteral("FALSE")};
    if (booleanFormat.compare(QLatin1String("T,F"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("T"), QStringLiteral("F")};
    return {QStringLiteral("1"), QStringLiteral("0")};
}

bool isMeasuredForWidth(const QString &word, int64_t length)
{
    // A varchar declared without a length arrives as 0, so it is measured here and stays out of
    // the text editor below; varchar(50) is both measured and opened there.
    if (word.compare(QLatin1String("varchar"), Qt::CaseInsensitive) == 0)
        return length <= 64;
    const platform::FieldTypeTable::FieldType *type = platform::FieldTypeTable::find(word);
    // A word the table doesn't know is measured, whereas opensInTextEditor answers false for it.
    return !type || type->measuredForWidth;
}

bool opensInTextEditor(const QString &word, int64_t length)
{
    if (word.compare(QLatin1String("varchar"), Qt::CaseInsensitive) == 0)
        return length > 30;
    const platform::FieldTypeTable::FieldType *type = platform::FieldTypeTable::find(word);
    return type && type->opensInTextEditor;
}

} // namespace ColumnTypes
