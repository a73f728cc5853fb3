/*
 * Turns stored values into cell texts and load counts into status lines, each function working
 * from its arguments alone. wholeNumberText checks nothing itself, so its input must already have
 * passed isWholeNumberText. recordsCountChanged reads back what recordsStatusText wrote, so the
 * prefix and the comma grouping must stay the same in both.
 */
#include "contentrows/ContentCellText.h"

#include "platform/text/Text.h"

#include <algorithm>

namespace ContentCellText {

QString booleanText(const QString &value, const QString &booleanFieldFormat)
{
    const bool isTrue = value.compare(QLatin1String("1"), Qt::CaseInsensitive) == 0 ||
                        value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    // Any other setting, the empty one included, gives "1" or "0"; ContentRowMaker::addBoolean
    // passes an empty setting and compares the answer with "1".
    if (booleanFieldFormat.compare(QLatin1String("True,False"), Qt::CaseInsensitive) == 0)
        return isTrue ? QStringLiteral("True") : QStringLiteral("False");
    return isTrue ? QStringLiteral("1") : QStringLiteral("0");
}

bool isWholeNumberText(const QString &v)
{
    qsizetype i = v.startsWith(QLatin1Char('-')) || v.startsWith(QLatin1Char('+')) ? 1 : 0;
    // One closing full stop is left out of the scan; the check below then refuses texts without a
    // digit, such as "", "-" and "-.".
    const qsizetype end = v.endsWith(QLatin1Char('.')) ? v.size() - 1 : v.size();
    if (i >= end)
        return false;
    for (; i < end; ++i)
        if (!v[i].isDigit())
            return false;
    return true;
}

QString wholeNumberText(const QString &v)
{
    QString digits = v.endsWith(QLatin1Char('.')) ? v.chopped(1) : v;
    if (digits.startsWith(QLatin1Char('+')))
        digits.remove(0, 1);
    return digits;
}

QString timeText(const QString &t)
{
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    return blank < 0 ? t : t.mid(blank + 1);
}

QString withoutRowidColumn(const QString &statement)
{
    QString shown = statement;
    const qsizetype at = shown.indexOf(QLatin1String("rowid,"), 0, Qt::CaseInsensitive);
    // The 6 is the length of "rowid,": "Select rowid,* from t" becomes "Select * from t".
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
    // Keeps a count of zero out of the division below; 1 of 3 gives 33.
    if (recordCount <= 0)
        return 0;
    return int64_t(double(count) / double(recordCount) * 100.0);
}

QString recordsCountChanged(const QString &status, int64_t delta)
{
    const QLatin1String prefix("Records: ");
    if (!status.startsWith(prefix))
        return status;
    // For "Records: 1,234   0.012s/0.457s" the scan stops at the blank after 1,234; a delta of -1
    // writes 1,233 and puts the timings back unchanged.
    qsizetype end = prefix.size();
    while (end < status.size() && (status[end].isDigit() || status[end] == QLatin1Char(',')))
        ++end;
    bool ok = false;
    const int64_t count = status.mid(prefix.size(), end - prefix.size()).remove(QLatin1Char(',')).toLongLong(&ok);
    if (!ok)
        return status;
    // More rows deleted than counted shows 0, not a negative count.
    return prefix + platform::Format(double(std::max<int64_t>(0, count + delta)), QStringLiteral("#,###,##0")) +
           status.mid(end);
}

} // namespace ContentCellText
