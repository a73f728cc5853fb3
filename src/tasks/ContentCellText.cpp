/*
 * Turns stored values into the text a grid cell shows, and builds the status texts of a load. The
 * functions work from their arguments alone and keep no state between calls. numericText is the
 * entry for numbers: it tries whole numbers first, then plain decimals, and hands what is left to
 * exponentRewrite. ContentRowMaker deals with NULL itself before it calls in here.
 */
#include "tasks/ContentCellText.h"

#include "platform/Text.h"

#include <algorithm>

namespace ContentCellText {

// Whatever is neither "1" nor "True" (in any case) counts as false, so "2" does too. Any format
// but "True,False" gives 1 or 0.
QString booleanText(const QString &value, const QString &booleanFieldFormat)
{
    const bool isTrue = value.compare(QLatin1String("1"), Qt::CaseInsensitive) == 0 ||
                        value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    if (booleanFieldFormat.compare(QLatin1String("True,False"), Qt::CaseInsensitive) == 0)
        return isTrue ? QStringLiteral("True") : QStringLiteral("False");
    return isTrue ? QStringLiteral("1") : QStringLiteral("0");
}

// One leading sign and one closing point may surround the digits: "-15." passes, while "", "-" and
// "." fail because no digit is left between i and end.
bool isWholeNumberText(const QString &v)
{
    qsizetype i = v.startsWith(QLatin1Char('-')) || v.startsWith(QLatin1Char('+')) ? 1 : 0;
    const qsizetype end = v.endsWith(QLatin1Char('.')) ? v.size() - 1 : v.size();
    if (i >= end)
        return false;
    for (; i < end; ++i)
        if (!v[i].isDigit())
            return false;
    return true;
}

// Expects text that isWholeNumberText accepted. Only a plus and the closing point go: "+15."
// becomes "15", while "-007" stays as it is.
QString wholeNumberText(const QString &v)
{
    QString digits = v.endsWith(QLatin1Char('.')) ? v.chopped(1) : v;
    if (digits.startsWith(QLatin1Char('+')))
        digits.remove(0, 1);
    return digits;
}

QString numericText(const QString &v, double number)
{
    if (isWholeNumberText(v))
        return wholeNumberText(v);
    // SQLite writes a whole REAL with a fraction of zero ("15000000000.0"); a whole number
    // shows without one, as one stored as an integer does.
    if (v.endsWith(QLatin1String(".0")) && isWholeNumberText(v.chopped(2)))
        return wholeNumberText(v.chopped(2));
    // Text with no point, or with its first point at the very end, is formatted from the double
    // instead, as "1e+20" is; exponentRewrite therefore always gets a point before the last
    // character.
    const qsizetype point = v.indexOf(QLatin1Char('.'));
    if (point < 0 || point == v.size() - 1)
        return platform::Format(number, QStringLiteral("-0"));
    if (!v.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return v;
    return exponentRewrite(v);
}

namespace {
// The whole number the text begins with, truncated toward zero; 0 when it begins with none.
int64_t leadingWholeNumber(const QString &text) { return int64_t(platform::Val(text)); }

// The digits carry one place before the point, so places + 1 of them form the whole part, filled
// up with zeros when too few: "12345" by 2 gives "123.45", "15" by 3 gives "1500".
QString movePointRight(const QString &digits, int64_t places)
{
    const qsizetype whole = qsizetype(std::max<int64_t>(places + 1, 0));
    QString padded = digits;
    if (padded.size() < whole)
        padded += QString(whole - padded.size(), QLatin1Char('0'));
    QString result = padded.left(whole);
    if (padded.size() > whole)
        result += QLatin1Char('.') + padded.mid(whole);
    return result;
}

// Every digit is kept: a small number shows its significant digits, not just zeros. Trailing
// zeros of the mantissa ("1.0e-05") say nothing and go.
QString movePointLeft(const QString &digits, int64_t places)
{
    // The mantissa's own digit before the point uses up one place, so one zero fewer is written:
    // "25" by 7 gives ".00000025".
    const int64_t zeros = std::max<int64_t>(places - 1, 0);
    QString significant = digits;
    while (significant.size() > 1 && significant.endsWith(QLatin1Char('0')))
        significant.chop(1);
    return QStringLiteral(".") + QString(qsizetype(zeros), QLatin1Char('0')) + significant;
}
} // namespace

// The minus is taken off before the digits are counted and put back at the end: "-1.5e+03" leaves
// "15" to move by 3 and returns "-1500".
QString exponentRewrite(const QString &v)
{
    const qsizetype e = v.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    QString mantissa = v.left(e);
    const QString sign = v.mid(e + 1, 1);
    const int64_t places = leadingWholeNumber(v.mid(e + 2));
    QString minus;
    if (mantissa.startsWith(QLatin1Char('-'))) {
        minus = QStringLiteral("-");
        mantissa.remove(0, 1);
    }
    const QString digits = QString(mantissa).remove(QLatin1Char('.'));
    const QString moved = sign == QLatin1String("+") ? movePointRight(digits, places) : movePointLeft(digits, places);
    return minus + moved;
}

// Keeps what follows the first blank, dropping a date in front; text without a blank is returned
// whole.
QString timeText(const QString &t)
{
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    return blank < 0 ? t : t.mid(blank + 1);
}

QString withoutRowidColumn(const QString &statement)
{
    QString shown = statement;
    const qsizetype at = shown.indexOf(QLatin1String("rowid,"), 0, Qt::CaseInsensitive);
    if (at >= 0)
        shown.remove(at, 6);
    return shown;
}

QString rowsReturnedText(int64_t recordCount)
{
    return QStringLiteral("Rows returned: ") + platform::Format(double(recordCount), QStringLiteral("***,**0"));
}

QString recordsStatusText(int64_t recordCount, double queryStart, double queryEnd, double displayStart,
                          double displayEnd)
{
    const QString seconds = QStringLiteral("0.000");
    // Both spans come from the monotonic clock; one whose end was never stamped reads as none.
    const auto span = [](double start, double end) { return std::max(0.0, end - start) / 1000000.0; };
    return QStringLiteral("Records: ") + platform::Format(double(recordCount), QStringLiteral("#,###,##0")) +
           QStringLiteral("   ") + platform::Format(span(queryStart, queryEnd), seconds) + QStringLiteral("s") +
           QStringLiteral("/") + platform::Format(span(displayStart, displayEnd), seconds) + QStringLiteral("s");
}

int64_t progressPercent(int64_t count, int64_t recordCount)
{
    // Guards the division below, whose result is truncated: 999 of 1000 rows give 99, so 100 does
    // not show early.
    if (recordCount <= 0)
        return 0;
    return int64_t(double(count) / double(recordCount) * 100.0);
}

// Adjusts the count inside a text made by recordsStatusText and keeps the timings behind it:
// "Records: 1,234   0.250s/0.031s" with -1 starts "Records: 1,233". Text without that prefix or
// without a number comes back unchanged, and the count stops at 0.
QString recordsCountChanged(const QString &status, int64_t delta)
{
    const QLatin1String prefix("Records: ");
    if (!status.startsWith(prefix))
        return status;
    qsizetype end = prefix.size();
    while (end < status.size() && (status[end].isDigit() || status[end] == QLatin1Char(',')))
        ++end;
    bool ok = false;
    const int64_t count = status.mid(prefix.size(), end - prefix.size()).remove(QLatin1Char(',')).toLongLong(&ok);
    if (!ok)
        return status;
    return prefix + platform::Format(double(std::max<int64_t>(0, count + delta)), QStringLiteral("#,###,##0")) +
           status.mid(end);
}

} // namespace ContentCellText
