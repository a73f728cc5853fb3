/*
 * Works out column widths in two passes over the list: the first adds up fixed pixels and shares,
 * the second turns each entry into pixels with the size of one share. The last column is computed
 * from what the others used, which absorbs the rounding.
 */
#include "grid/ColumnSetup.h"

#include "platform/text/Text.h"

namespace ColumnSetup {

namespace {

bool isShare(const QString &entry) { return entry.contains(QLatin1Char('*')); }

// The share an entry names: 1 for "*", otherwise the number left when its first "*" goes.
double shareOf(const QString &entry)
{
    return entry == QLatin1String("*") ? 1.0 : platform::Val(platform::Replace(entry, QStringLiteral("*"), QString()));
}

} // namespace

std::vector<int64_t> columnWidths(const QString &columnwidths, int64_t columnCount, int64_t gridWidth)
{
    const int64_t entries = platform::CountFields(columnwidths, QStringLiteral(","));
    if (entries == 0)
        return {};
    int64_t shareTotal = 0;
    int64_t fixedTotal = 0;
    for (int64_t i = 1; i <= entries; ++i) {
        const QString entry = platform::NthField(columnwidths, QStringLiteral(","), i);
        if (isShare(entry))
            shareTotal = int64_t(double(shareTotal) + shareOf(entry));
        else
            fixedTotal = int64_t(double(fixedTotal) + platform::Val(entry));
    }
    // With "100,*,2*" and a grid of 401, the 301 pixels left over 3 shares give a unit of 100; the
    // widths are 100, 100 and 201. The test for 0 avoids a division by zero.
    const int64_t unit = shareTotal == 0 ? 0 : int64_t(double(gridWidth - fixedTotal) / double(shareTotal));

    std::vector<int64_t> widths;
    int64_t used = 0;
    for (int64_t i = 1; i <= columnCount; ++i) {
        // The last column's own entry still counts in the totals above, but its width is the
        // remainder.
        if (i == columnCount) {
            widths.push_back(gridWidth - used);
            break;
        }
        const QString entry = platform::NthField(columnwidths, QStringLiteral(","), i);
        const double exact = isShare(entry) ? shareOf(entry) * double(unit) : platform::Val(entry);
        widths.push_back(int64_t(exact));
        used = int64_t(double(used) + exact);
    }
    return widths;
}

} // namespace ColumnSetup
