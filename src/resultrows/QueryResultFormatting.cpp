/*
 * Turns one database value into the text of its result cell. formatresultvalue fetches the field
 * and the Boolean setting, and cellText then decides in a fixed order: NULL, BLOB, and last the
 * decoded bytes as a Boolean word, a number or plain text. No state is kept between calls;
 * expandExponent and columnWidthText stand apart from that path.
 */
#include "resultrows/QueryResultFormatting.h"

#include "contentrows/ContentCellText.h"

#include "core/mysqlFieldClass.h"
#include "grid/CellSummary.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/text/Text.h"
#include "platform/text/TextEncoding.h"
#include "prefs/Prefsmodule.h"

#include <cmath>

namespace QueryResultFormatting {
namespace {

// The whole text must match, so "01" or " 1" is no Boolean word.
bool isBooleanWord(const QString &text)
{
    return text == QLatin1String("1") || text == QLatin1String("0") ||
           text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
           text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0;
}

// An optional sign and digits only: the text of a whole number.
bool isIntegerLiteral(const QString &text)
{
    qsizetype i = (text.startsWith(u'-') || text.startsWith(u'+')) ? 1 : 0;
    // Refuses an empty text and a sign alone.
    if (i >= text.size())
        return false;
    for (; i < text.size(); ++i)
        if (!text.at(i).isDigit())
            return false;
    return true;
}

QString stripLeadingZeros(const QString &digits)
{
    qsizetype i = 0;
    // Stops before the last digit, so "000" gives "0" and not an empty text.
    while (i + 1 < digits.size() && digits.at(i) == u'0')
        ++i;
    return digits.mid(i);
}
} // namespace

QString expandExponent(const QString &text)
{
    const qsizetype e = text.indexOf(u'e', 0, Qt::CaseInsensitive);
    if (e < 0)
        return text;
    QString mantissa = text.left(e);
    QString sign;
    // The sign comes off first, so that the point's position counts digits only; a plus is dropped
    // for good.
    if (mantissa.startsWith(u'-') || mantissa.startsWith(u'+')) {
        if (mantissa.startsWith(u'-'))
            sign = QStringLiteral("-");
        mantissa.remove(0, 1);
    }
    const QString exponentText = text.mid(e + 1);
    bool ok = false;
    const qsizetype exponent = exponentText.toLongLong(&ok);
    const qsizetype point = mantissa.indexOf(u'.');
    QString digits = mantissa;
    digits.remove(u'.');
    // The limit on the exponent bounds the zeros added below, which would otherwise grow with
    // whatever number the text names.
    if (!ok || digits.isEmpty() || !isIntegerLiteral(digits) || std::llabs(exponent) > 4000)
        return text;
    // Where the point falls among the digits: "1.5e-9" gives 1 - 9 = -8, so eight zeros go before
    // "15"; "12.345e1" gives 3, so "123.45".
    const qsizetype newPoint = (point < 0 ? mantissa.size() : point) + exponent;
    if (newPoint <= 0)
        return sign + QLatin1Char('.') + QString(-newPoint, u'0') + digits;
    if (newPoint >= digits.size())
        return sign + stripLeadingZeros(digits + QString(newPoint - digits.size(), u'0'));
    return sign + stripLeadingZeros(digits.left(newPoint)) + QLatin1Char('.') + digits.mid(newPoint);
}

QString numericText(const platform::DatabaseValue &value, const QString &valueText)
{
    if (value.type == platform::ValueType::Integer)
        return QString::number(value.integer);
    return valueText; // a REAL's one text, the same on every page
}

QString cellText(const platform::DatabaseValue &value, const mysqlFieldClass *field,
                 const platform::TextEncoding &encoding, const QString &booleanFormat)
{
    if (value.IsNull())
        return QStringLiteral("null");
    if (value.type == platform::ValueType::Blob)
        return CellSummary::blobText(value.bytes);
    // A REAL shows its one text, as every page shows it.
    const QByteArray bytes = value.NativeBytes();
    const auto decoded = [&](const QByteArray &part) {
        return encoding.IsValid() ? encoding.toUnicode(part) : QString::fromUtf8(part);
    };
    // A long text shows its first characters: only the bytes they can take are decoded, so that
    // a value of many megabytes never becomes text whole here (unless all they hold is blank).
    QString text;
    if (CellSummary::mayBeCut(bytes.size())) {
        const QByteArrayView first = CellSummary::leadingBytes(bytes, !encoding.IsValid() || encoding.isUtf8());
        // Wraps the leading bytes without copying them; `bytes` must outlive this use.
        text = decoded(QByteArray::fromRawData(first.data(), first.size()));
        // A blank beginning may hide visible text further on, so the blank test at the end has to
        // judge the whole value.
        if (first.size() < bytes.size() && text.trimmed().isEmpty())
            text = decoded(bytes);
    } else {
        text = decoded(bytes);
    }
    // The column's kind formats numbers and Boolean words; any other value shows as what it is.
    const bool number = value.type == platform::ValueType::Integer || value.type == platform::ValueType::Real;
    if (field && field->isBoolean && isBooleanWord(text))
        return ContentCellText::booleanText(text, booleanFormat);
    // Asks for the value's own type too, since a numeric column can hold text.
    if (field && field->isnumeric && number)
        return numericText(value, text);
    return text.trimmed().isEmpty() ? QString() : CellSummary::shownText(text);
}

QString columnWidthText(int listWidth, int columnCount)
{
    const int available = listWidth - 16;
    // Multiplies in 64 bits so that many columns can't overflow, and keeps a zero count from the
    // division. At width 816, 8 columns need 1000 of 800 and get 125 each; 4 columns get 200.
    if (columnCount <= 0 || int64_t(columnCount) * 125 >= available)
        return QStringLiteral("125");
    return QString::number(int64_t(std::floor(double(available) / columnCount)));
}

} // namespace QueryResultFormatting

QString formatresultvalue(const platform::RecordSet &record, int c, const mysqlFieldClass *field,
                          const platform::TextEncoding &encoding)
{
    return QueryResultFormatting::cellText(record.IdxField(c + 1).Value(), field, encoding,
                                           Prefsmodule::BooleanFieldFormat);
}
