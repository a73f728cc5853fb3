#pragma once
// The texts the content load shows: how one value of a table becomes the text of its grid
// cell, and the status texts of a load. Pure functions of values, usable without a window.
#include <QtCore/QString>

#include <cstdint>

namespace ContentCellText {

// A Boolean column's cell: "1" or "True" (any case) is true, anything else false; written as
// "True"/"False" when the setting reads "True,False" (any case), else as "1"/"0".
QString booleanText(const QString &value, const QString &booleanFieldFormat);

// An integer's text ("-12", "+7", "12."), and its digits as shown: as they are, so that
// integers beyond what a double holds exactly (2^53) are not rounded.
bool isWholeNumberText(const QString &v);
QString wholeNumberText(const QString &v);

// A TIME column's cell: the text after the first blank, or all of it without one.
QString timeText(const QString &t);

// The statement as the content page shows it: without the first "rowid," the load adds.
QString withoutRowidColumn(const QString &statement);

// "Rows returned: " with the record count grouped in threes.
QString rowsReturnedText(int64_t recordCount);

// The final status: "Records: 12,345   0.012s/0.457s" (query time, then display time).
QString recordsStatusText(int64_t recordCount, double queryStart, double queryEnd, double displayStart,
                          double displayEnd);

// A "Records: N ..." status with N changed by `delta` (rows deleted or added since the load),
// the rest as it was; any other status as it is.
QString recordsCountChanged(const QString &status, int64_t delta);

// The progress of a large load in whole percent (truncated).
int64_t progressPercent(int64_t count, int64_t recordCount);

} // namespace ContentCellText
