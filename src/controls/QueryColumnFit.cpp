#include "controls/QueryColumnFit.h"

#include "platform/system/BackgroundResult.h"

#include <QtGui/QFontMetricsF>

#include <memory>

namespace {
// A cell wider than this ends its column's scan.
constexpr int kWidestCell = 500;
// The room beside a column's text.
constexpr int kMargin = 13;
} // namespace

QString QueryColumnFit::widths() const
{
    const QFontMetricsF metrics(font, &device);
    QStringList widths;
    for (int c = 0; c < headings.size(); ++c) {
        int width = int(metrics.horizontalAdvance(headings[c]));
        for (int64_t r = 0; r < rows.RowCount() && width < kWidestCell; ++r) {
            const QString text = rows.IsNull(r, c) ? nullText : QString::fromUtf8(rows.Bytes(r, c));
            const int cell = int(metrics.horizontalAdvance(text));
            if (cell > width) {
                if (cell > kWidestCell)
                    break;
                width = cell;
            }
        }
        widths << QString::number(width + kMargin);
    }
    return widths.join(QLatin1Char(','));
}

void QueryColumnFit::inBackground(QueryColumnFit fit, QObject *receiver, std::function<void(const QString &)> arrived)
{
    // The snapshot's share of the rows goes with the work, on the worker, not on the UI thread.
    platform::runInBackground(
        receiver, [fit = std::move(fit)] { return fit.widths(); },
        [arrived = std::move(arrived)](const QString &widths) { arrived(widths); });
}
