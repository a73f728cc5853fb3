/*
 * Measures each column's heading and cells and returns the widths as one comma-separated string;
 * inBackground does this on a thread of its own and hands the result back through the
 * application's event queue.
 */
#include "query/QueryColumnFit.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QFontMetricsF>

#include <memory>
#include <thread>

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
                // The wide cell itself is not taken: for a heading of 40 and cells of 120, 620 and
                // 300 the width stays 120, and 133 is returned with the margin.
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
    QPointer<QObject> alive(receiver);
    std::thread([fit = std::move(fit), alive, arrived = std::move(arrived)]() mutable {
        const QString widths = fit.widths();
        fit.rows = GridCellArray(); // the snapshot's share of the rows goes here, not on the UI thread
        // Posted to the application object, since the receiver may be gone by now; alive is tested
        // only when the call runs.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [alive, widths, arrived = std::move(arrived)] {
                if (alive)
                    arrived(widths);
            },
            Qt::QueuedConnection);
    }).detach();
}
