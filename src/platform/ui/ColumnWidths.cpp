/*
 * Resolves the spec in two passes: the first settles pixel and percent columns and adds up the
 * shares, the second divides what those columns leave. The division needs the complete sums, so
 * the passes cannot be merged.
 */
#include "platform/ui/ColumnWidths.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace platform {

std::vector<int> resolveColumnWidths(const QString &spec, int count, int total)
{
    std::vector<int> widths(size_t(std::max(0, count)), 0);
    std::vector<double> shares(widths.size(), 0);
    const QStringList parts = spec.split(QLatin1Char(','));
    int fixed = 0;
    double shareSum = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        const QString part = int(i) < parts.size() ? parts[int(i)].trimmed() : QString();
        if (part.endsWith(QLatin1Char('%'))) {
            widths[i] = int(total * part.chopped(1).toDouble() / 100.0);
            fixed += widths[i];
        } else if (part.isEmpty() || part.endsWith(QLatin1Char('*'))) {
            // A bare "*" and an empty entry both end with an empty factor, which counts as one
            // share.
            const QString factor = part.chopped(part.isEmpty() ? 0 : 1);
            shares[i] = factor.isEmpty() ? 1.0 : factor.toDouble();
            shareSum += shares[i];
        } else {
            widths[i] = part.toInt();
            fixed += widths[i];
        }
    }
    // Shares split what is left; rounding leftovers go to the last shared column.
    const int left = std::max(0, total - fixed);
    // Example: "7*,5*" in 100 pixels truncates to 58 and 41, and the missing pixel makes the last
    // column 42. Fixed columns that use up the total leave the shared ones 0.
    int given = 0, lastShared = -1;
    for (size_t i = 0; i < widths.size(); ++i)
        if (shares[i] > 0) {
            widths[i] = int(left * shares[i] / shareSum);
            given += widths[i];
            lastShared = int(i);
        }
    if (lastShared >= 0)
        widths[size_t(lastShared)] += left - given;
    return widths;
}

} // namespace platform
